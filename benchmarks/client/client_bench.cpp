// The client as a player starts it: its way to the first drawn login screen against the start of an empty program
// linked to the same libraries, the memory it holds after every screen, and what it spends on a screen at rest.
// Every client works offscreen against one local server of its own.
#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "ratio.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Seconds = std::chrono::duration<double>;

constexpr auto kSettling = 5s;
constexpr auto kStillSpell = 10s;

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

std::vector<std::string> Tour(const char* mode) {
  return {(BenchFolder() / "client_tour").string(), mode, ServerAddress(), Home()};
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

void EveryScreen(benchmark::State& state) {
  for (auto _ : state) {
    int output = -1;
    const pid_t tour = Spawn(Tour("every"), &output);
    const std::string peak = ReadAll(output);
    if (!EndedWell(tour)) return Fail(state, "the tour of every screen failed");
    state.counters["peak_MB"] = std::stod(peak) / 1024;
  }
}

// Processor time, user and system, in seconds.
double ProcessorTime(pid_t pid) {
  std::ifstream stat(fmt::format("/proc/{}/stat", pid));
  std::string line;
  std::getline(stat, line);
  // The fields after the name in brackets, which may hold spaces, from the third on.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string skipped;
  for (int field = 3; field < 14; ++field) fields >> skipped;
  long user = 0, system = 0;
  fields >> user >> system;
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The windowed client on its login screen, with a window that nobody sees.
void StillScreen(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  for (auto _ : state) {
    const pid_t client =
        Spawn({(BenchFolder() / "../bin/jadegate").string(), "--server", ServerAddress(), "--home", Home()});
    std::this_thread::sleep_for(kSettling);
    const double before = ProcessorTime(client);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(kStillSpell);
    const double spent = ProcessorTime(client) - before;
    const double elapsed = Seconds(std::chrono::steady_clock::now() - start).count();
    kill(client, SIGTERM);
    if (!EndedWell(client)) return Fail(state, "the client did not end well");
    state.SetIterationTime(elapsed);
    state.counters["core_percent"] = 100 * spent / elapsed;
  }
}

BENCHMARK(EmptyProgram)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FirstLoginScreen)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(EveryScreen)->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);
BENCHMARK(StillScreen)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kSecond);
RATIO(startup, EmptyProgram, FirstLoginScreen, 0.2);
LIMIT(peak_memory, EveryScreen, peak_MB, 100);
LIMIT(still_processor, StillScreen, core_percent, 2);

}  // namespace
