// The client as a player starts it: its way to the first drawn login screen, offscreen and in a real window, against
// the start of an empty program linked to the same libraries, the memory it holds after every screen, and what it
// spends on each screen at rest. Every client works against one local server of its own: offscreen, and in real
// windows for its start and the screens at rest.
#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "ratio.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Seconds = std::chrono::duration<double>;

const fs::path& BenchFolder() {
  static const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path();
  return folder;
}

// What the programs log, kept out of the table.
const fs::path& LogFile() {
  static const fs::path file = fs::temp_directory_path() / fmt::format("client-bench-{}.log", getpid());
  return file;
}

// The last line of the log, which tells why a program failed.
std::string LastLogLine() {
  std::ifstream log(LogFile());
  std::string last;
  for (std::string line; std::getline(log, line);) last = line;
  return last;
}

// Its standard output comes back through `output` when that is given.
pid_t Spawn(const std::vector<std::string>& command, int* output = nullptr) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, LogFile().c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  int pipe[2] = {-1, -1};
  if (output) {
    if (pipe2(pipe, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
  }
  std::vector<char*> arguments;
  for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  pid_t pid = 0;
  const int failure = posix_spawn(&pid, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (output) {
    close(pipe[1]);
    *output = pipe[0];
  }
  if (failure != 0) throw std::system_error(failure, std::generic_category(), command[0]);
  return pid;
}

bool EndedWell(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[256];
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, got);
  close(fd);
  return text;
}

std::string ReadLine(int fd) {
  std::string line;
  for (char c; read(fd, &c, 1) == 1 && c != '\n';) line += c;
  return line;
}

// One local server for the whole run, ended with it.
const std::string& ServerAddress() {
  static pid_t server = 0;
  static const std::string address = [] {
    int output = -1;
    server = Spawn({(BenchFolder() / "../bin/jadegate-server").string()}, &output);
    std::atexit([] {
      kill(server, SIGTERM);
      fs::remove(LogFile());
    });
    return ReadLine(output);
  }();
  return address;
}

// A home folder that a client has already made its own, as on any start after the first.
const std::string& Home() {
  static const std::string home = [] {
    const fs::path folder = fs::temp_directory_path() / fmt::format("client-bench-{}", getpid());
    fs::create_directories(folder);
    std::atexit([] { fs::remove_all(Home()); });
    return folder.string();
  }();
  return home;
}

std::vector<std::string> Tour(const char* mode, const std::string& home = Home()) {
  return {(BenchFolder() / "client_tour").string(), mode, ServerAddress(), home};
}

void Fail(benchmark::State& state, const std::string& what) {
  state.SkipWithError(fmt::format("{}: {}", what, LastLogLine()).c_str());
}

// Times each start and end of the command, which has to end well.
void TimeRuns(benchmark::State& state, const std::vector<std::string>& command) {
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!EndedWell(Spawn(command))) return Fail(state, command[0] + " failed");
    state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start).count());
  }
}

void EmptyProgram(benchmark::State& state) { TimeRuns(state, {(BenchFolder() / "client_empty").string()}); }

void FirstLoginScreen(benchmark::State& state) {
  if (!EndedWell(Spawn(Tour("login")))) return Fail(state, "the client never showed its login screen");
  TimeRuns(state, Tour("login"));
}

// Offscreen, as the pilot and the tour draw.
void EveryScreen(benchmark::State& state) {
  for (auto _ : state) {
    int output = -1;
    const pid_t tour = Spawn(Tour("every"), &output);
    const std::string peak = ReadAll(output);
    if (!EndedWell(tour)) return Fail(state, "the tour of every screen failed");
    state.counters["peak_MB"] = std::stod(peak) / 1024;
  }
}

// A frame of the battle page drawn as the window draws it, and the same frame drawn whole, in microseconds: the
// medians of the frames of one tour. None when the tour failed.
struct BattleFrames {
  double partial = 0;
  double whole = 0;
};

const BattleFrames& TimedBattleFrames() {
  static const BattleFrames frames = [] {
    int output = -1;
    const pid_t tour = Spawn(Tour("redraw"), &output);
    std::istringstream line(ReadAll(output));
    BattleFrames times;
    line >> times.partial >> times.whole;
    return EndedWell(tour) ? times : BattleFrames{};
  }();
  return frames;
}

void TimeBattleFrames(benchmark::State& state, double BattleFrames::*frame) {
  for (auto _ : state) {
    const double microseconds = TimedBattleFrames().*frame;
    if (!(microseconds > 0)) return Fail(state, "the battle page's frames were not timed");
    state.SetIterationTime(microseconds * 1e-6);
  }
}

void WholeBattleFrame(benchmark::State& state) { TimeBattleFrames(state, &BattleFrames::whole); }
void PartialBattleFrame(benchmark::State& state) { TimeBattleFrames(state, &BattleFrames::partial); }

// Each tour leaves its share of the screens at rest in a window of its own, on a virtual display of its own, and
// the tours run side by side.
constexpr int kTours = 2;

// A virtual display of a phone's shape, ended with the run. Returns its name.
std::string StartDisplay() {
  int output = -1;
  const pid_t display =
      Spawn({"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "720x1280x24", "-nolisten", "tcp"}, &output);
  static std::vector<pid_t> displays;
  if (displays.empty()) {
    std::atexit([] {
      for (const pid_t pid : displays) kill(pid, SIGTERM);
    });
  }
  displays.push_back(display);
  const std::string number = ReadLine(output);
  close(output);
  if (number.empty()) throw std::runtime_error("Xvfb did not start");
  return ":" + number;
}

const std::vector<std::string>& Displays() {
  static const std::vector<std::string> displays = [] {
    std::vector<std::string> names;
    for (int i = 0; i < kTours; ++i) names.push_back(StartDisplay());
    return names;
  }();
  return displays;
}

// The same in a real window on a virtual display, from the launch to the first picture that shows the login screen,
// with nothing in the client's environment that a player would not have but the display. The end of the program is
// left out: it comes after the player has seen the screen.
void FirstLoginWindow(benchmark::State& state) {
  std::vector<std::string> command = {"/usr/bin/env", "DISPLAY=" + Displays()[0]};
  for (std::string& argument : Tour("window")) command.push_back(std::move(argument));
  const auto timeToShow = [&]() -> std::optional<Seconds> {
    const auto start = std::chrono::steady_clock::now();
    int output = -1;
    const pid_t tour = Spawn(command, &output);
    const bool shown = ReadLine(output) == "shown";
    const Seconds took = std::chrono::steady_clock::now() - start;
    close(output);
    if (!EndedWell(tour) || !shown) return std::nullopt;
    return took;
  };
  if (!timeToShow()) return Fail(state, "the window never showed the login screen");
  for (auto _ : state) {
    const std::optional<Seconds> took = timeToShow();
    if (!took) return Fail(state, "the window never showed the login screen");
    state.SetIterationTime(took->count());
  }
}

// Every screen at rest in a real window, drawn without a graphics card: the share of one core that each takes, and
// the most memory that the client held on the way.
void ScreensAtRest(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<std::pair<pid_t, int>> tours;
    for (int share = 0; share < kTours; ++share) {
      // As a player starts it: the window chooses how to draw by itself.
      std::vector<std::string> command = {"/usr/bin/env", "DISPLAY=" + Displays()[share]};
      // Each in a home of its own, for the settings that a tour chooses stay there.
      const std::string home = fmt::format("{}/rest{}", Home(), share);
      fs::create_directories(home);
      for (std::string& argument : Tour("rest", home)) command.push_back(std::move(argument));
      command.push_back(std::to_string(share));
      command.push_back(std::to_string(kTours));
      int output = -1;
      tours.emplace_back(Spawn(command, &output), output);
    }
    bool ended = true;
    for (const auto& [tour, output] : tours) {
      std::istringstream lines(ReadAll(output));
      std::string screen;
      for (double figure = 0; lines >> screen >> figure;) {
        // The most memory that either window's client held.
        if (screen == "peak_MB") figure = std::max<double>(figure, state.counters[screen]);
        state.counters[screen] = figure;
      }
      ended &= EndedWell(tour);
    }
    if (!ended) return Fail(state, "a tour of the screens at rest failed");
  }
}

BENCHMARK(EmptyProgram)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FirstLoginScreen)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FirstLoginWindow)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(EveryScreen)->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);
BENCHMARK(ScreensAtRest)->Iterations(1)->Repetitions(2)->Unit(benchmark::kSecond);
BENCHMARK(WholeBattleFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(PartialBattleFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
RATIO(startup, EmptyProgram, FirstLoginScreen, 0.2);
RATIO(startup_window, EmptyProgram, FirstLoginWindow, 0.08);
RATIO(partial_redraw, WholeBattleFrame, PartialBattleFrame, 20);
LIMIT(peak_memory, ScreensAtRest, peak_MB, 100);
LIMIT(peak_memory_offscreen, EveryScreen, peak_MB, 100);
// Where nothing moves.
LIMIT(login, ScreensAtRest, login, 1);
LIMIT(bulletin, ScreensAtRest, bulletin, 1);
LIMIT(register, ScreensAtRest, register, 1);
LIMIT(password, ScreensAtRest, password, 1);
LIMIT(role_pack, ScreensAtRest, role_pack, 1);
LIMIT(role_role, ScreensAtRest, role_role, 1);
LIMIT(role_skill, ScreensAtRest, role_skill, 1);
LIMIT(role_attribute, ScreensAtRest, role_attribute, 1);
LIMIT(role_storage, ScreensAtRest, role_storage, 1);
LIMIT(sell, ScreensAtRest, sell, 1);
LIMIT(take_part, ScreensAtRest, take_part, 1);
LIMIT(gift, ScreensAtRest, gift, 1);
LIMIT(town_post, ScreensAtRest, town_post, 1);
LIMIT(town_storage, ScreensAtRest, town_storage, 1);
LIMIT(town_smithy, ScreensAtRest, town_smithy, 1);
LIMIT(town_stranger, ScreensAtRest, town_stranger, 1);
LIMIT(town_shop, ScreensAtRest, town_shop, 1);
LIMIT(mail, ScreensAtRest, mail, 1);
LIMIT(store, ScreensAtRest, store, 1);
LIMIT(store_daily, ScreensAtRest, store_daily, 1);
LIMIT(store_total, ScreensAtRest, store_total, 1);
LIMIT(chat, ScreensAtRest, chat, 1);
LIMIT(settings, ScreensAtRest, settings, 1);
LIMIT(red_packet, ScreensAtRest, red_packet, 1);
LIMIT(rank, ScreensAtRest, rank, 1);
// The battle page moves: its figure, and then a notice along its strip too, at 60 frames a second and then at 30.
LIMIT(battle, ScreensAtRest, battle, 1);
LIMIT(battle_notice, ScreensAtRest, battle_notice, 5);
LIMIT(battle_notice_saving, ScreensAtRest, battle_notice_saving, 2.5);

}  // namespace
