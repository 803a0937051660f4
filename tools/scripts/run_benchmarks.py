"""Runs benchmark programs and reports the ratios and limits they declare: run_benchmarks.py RESULT_FILE PROGRAM...

A figure is the median over several runs of its program, each a process of its own, with the least and the most of
those runs beside it, so that a reader sees how far one run can stray. A program that runs quickly is first run once
to warm the machine up, a run that counts for nothing, and then RUNS times. A program whose runs take longer than
LONG_RUN counts its first run alone: its benchmarks repeat inside it, and the least and the most are those of its
repetitions. Within a run each benchmark is repeated many
times for a short while, interleaved with the others, and gives its median repetition. Runs are not pinned to a core:
on a machine that others share, a pinned run cannot leave a core that another program takes, and such runs strayed
much further than free ones.
"""

import json
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

# Interleaved, so that a busy spell of the machine slows both sides of a ratio.
OPTIONS = [
    "--benchmark_repetitions=9",
    "--benchmark_min_time=0.05",
    "--benchmark_enable_random_interleaving=true",
    "--benchmark_display_aggregates_only=true",
]
RUNS = 5
LONG_RUN = 60
SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1}


def run(program):
    with tempfile.NamedTemporaryFile("r") as report:
        command = [program, *OPTIONS, f"--benchmark_out={report.name}"]
        # What a program says on its error stream is shown only when it fails, since it says the same at every run.
        done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            sys.stderr.write(done.stderr)
            sys.exit(f"{program} failed with {done.returncode}")
        return json.load(report)


def reports(program):
    started = time.monotonic()
    first = run(program)
    if time.monotonic() - started > LONG_RUN:
        return [first]
    return [run(program) for _ in range(RUNS)]


def median_rows(report):
    for row in report["benchmarks"]:
        if row.get("error_occurred"):
            sys.exit(f"{row['name']}: {row['error_message']}")
        if row.get("aggregate_name") == "median":
            yield row


def seconds(row):
    name, *settings = row["run_name"].split("/")
    clock = "real_time" if {"real_time", "manual_time"} & {*settings} else "cpu_time"
    return name, row[clock] * SECONDS[row["time_unit"]]


def medians(report):
    return dict(seconds(row) for row in median_rows(report))


def repetitions(report):
    """Each repetition of a run alone, as rows by benchmark, in the order of the repetitions."""
    by_index = {}
    for row in report["benchmarks"]:
        if row.get("run_type") == "iteration":
            by_index.setdefault(row.get("repetition_index", 0), {})[row["run_name"].split("/")[0]] = row
    return [by_index[index] for index in sorted(by_index)]


def declarations(report, kind):
    for key, declaration in report["context"].items():
        if key.startswith(kind + " "):
            yield key.removeprefix(kind + " "), declaration.split()


def duration(seconds):
    unit = next((unit for unit, size in SECONDS.items() if seconds < 1000 * size), "s")
    return f"{seconds / SECONDS[unit]:.1f} {unit}"


def figure(values, strays):
    """The median of the runs' values, with the least and most of `strays`: the same values, or for a program run
    once, those of its repetitions."""
    return {
        "median": round(statistics.median(values), 3),
        "least": round(min(strays), 3),
        "most": round(max(strays), 3),
        "runs": len(values),
        "samples": len(strays),
    }


def spread(figure):
    return f"{figure['least']:.2f}-{figure['most']:.2f}" if figure["samples"] > 1 else ""


def each_of(samples, *names):
    """The samples that hold every one of the names."""
    return [each for each in samples if all(name in each for name in names)]


def print_row(name, baseline, ours, value="", bounds="", target="", verdict=""):
    print(f"{name:<24}{baseline:>12}{ours:>12}{value:>10}{bounds:>15}{target:>8}  {verdict}".rstrip(), flush=True)


def main(result_file, *programs):
    figures = {}
    print_row("", "baseline", "ours", "ratio", "least-most", "target")
    for program in programs:
        runs = reports(program)
        times = [medians(report) for report in runs]
        rows = [{row["run_name"].split("/")[0]: row for row in median_rows(report)} for report in runs]
        stray_rows = rows if len(runs) > 1 else repetitions(runs[0])
        stray_times = [{name: seconds(row)[1] for name, row in each.items()} for each in stray_rows]
        time_of = {name: statistics.median(each[name] for each in times) for name in times[0]}
        unpaired = dict(time_of)
        for name, (baseline, ours, target) in declarations(runs[0], "ratio"):
            figures[name] = ratio = figure(
                [each[baseline] / each[ours] for each in times],
                [each[baseline] / each[ours] for each in each_of(stray_times, baseline, ours)],
            )
            verdict = "" if ratio["median"] >= float(target) else "short of its target"
            print_row(
                name,
                duration(time_of[baseline]),
                duration(time_of[ours]),
                f"{ratio['median']:.2f}",
                spread(ratio),
                target,
                verdict,
            )
            unpaired = {other: time for other, time in unpaired.items() if other not in (baseline, ours)}
        for name, (benchmark, counter, limit) in declarations(runs[0], "limit"):
            figures[name] = value = figure(
                [each[benchmark][counter] for each in rows],
                [each[benchmark][counter] for each in each_of(stray_rows, benchmark)],
            )
            verdict = "" if value["median"] < float(limit) else "over its limit"
            print_row(name, counter, f"{value['median']:.2f}", "", spread(value), f"<{limit}", verdict)
            unpaired.pop(benchmark, None)
        for name, time_taken in sorted(unpaired.items()):
            print_row(name, "", duration(time_taken))
        print(f"{'':<24}{Path(program).name}: {len(runs)} run{'s' if len(runs) > 1 else ''}", flush=True)
    Path(result_file).write_text(json.dumps(figures, indent=2) + "\n")


if __name__ == "__main__":
    main(*sys.argv[1:])
