"""Runs benchmark programs and reports the ratios and limits they declare: run_benchmarks.py RESULT_FILE PROGRAM..."""

import json
import subprocess
import sys
import tempfile
from pathlib import Path

# Interleaved, so that a busy spell of the machine slows both sides of a ratio.
OPTIONS = [
    "--benchmark_repetitions=5",
    "--benchmark_min_time=0.2",
    "--benchmark_enable_random_interleaving=true",
    "--benchmark_report_aggregates_only=true",
]
SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1}


def run(program):
    with tempfile.NamedTemporaryFile("r") as report:
        command = [program, *OPTIONS, f"--benchmark_out={report.name}"]
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
        return json.load(report)


def median_rows(report):
    for row in report["benchmarks"]:
        if row.get("error_occurred"):
            sys.exit(f"{row['name']}: {row['error_message']}")
        if row.get("aggregate_name") == "median":
            yield row


def medians(report):
    for row in median_rows(report):
        name, *settings = row["run_name"].split("/")
        clock = "real_time" if {"real_time", "manual_time"} & {*settings} else "cpu_time"
        yield name, row[clock] * SECONDS[row["time_unit"]]


def declarations(report, kind):
    for key, declaration in report["context"].items():
        if key.startswith(kind + " "):
            yield key.removeprefix(kind + " "), declaration.split()


def duration(seconds):
    unit = next((unit for unit, size in SECONDS.items() if seconds < 1000 * size), "s")
    return f"{seconds / SECONDS[unit]:.1f} {unit}"


def print_row(name, baseline, ours, ratio="", target="", verdict=""):
    print(f"{name:<24}{baseline:>12}{ours:>12}{ratio:>10}{target:>8}  {verdict}".rstrip(), flush=True)


def main(result_file, *programs):
    ratios = {}
    print_row("", "baseline", "ours", "ratio", "target")
    for report in map(run, programs):
        times = dict(medians(report))
        unpaired = dict(times)
        for name, (baseline, ours, target) in declarations(report, "ratio"):
            ratios[name] = ratio = round(times[baseline] / times[ours], 3)
            verdict = "" if ratio >= float(target) else "short of its target"
            print_row(name, duration(times[baseline]), duration(times[ours]), f"{ratio:.2f}", target, verdict)
            unpaired = {other: time for other, time in unpaired.items() if other not in (baseline, ours)}
        rows = {row["run_name"].split("/")[0]: row for row in median_rows(report)}
        for name, (benchmark, counter, limit) in declarations(report, "limit"):
            ratios[name] = value = round(rows[benchmark][counter], 3)
            verdict = "" if value < float(limit) else "over its limit"
            print_row(name, counter, f"{value:.2f}", "", f"<{limit}", verdict)
            unpaired.pop(benchmark, None)
        for name, time in sorted(unpaired.items()):
            print_row(name, "", duration(time))
    Path(result_file).write_text(json.dumps(ratios, indent=2) + "\n")


if __name__ == "__main__":
    main(*sys.argv[1:])
