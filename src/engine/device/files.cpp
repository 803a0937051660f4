#include "engine/device/files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace Engine {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(std::string_view verb, const fs::path& file, int cause = errno) {
  throw std::system_error(cause, std::generic_category(), fmt::format("cannot {} {}", verb, file.string()));
}

struct Descriptor {
  explicit Descriptor(int number) : number(number) {}
  Descriptor(const Descriptor&) = delete;
  ~Descriptor() {
    if (number >= 0) close(number);
  }

  const int number;
};

bool WriteAll(int descriptor, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = write(descriptor, content.data(), content.size());
    if (written >= 0) content.remove_prefix(written);
    if (written < 0 && errno != EINTR) return false;
  }
  return true;
}

// Removes the drafts of writers that were killed between naming a file and putting it in place.
void SweepDeadDrafts(const fs::path& folder) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    int owner = 0;
    int end = 0;
    if (std::sscanf(name.c_str(), ".draft-%d-%*u%n", &owner, &end) != 1 || end != static_cast<int>(name.size())) {
      continue;
    }
    if (owner > 0 && owner != getpid() && kill(owner, 0) != 0 && errno == ESRCH) fs::remove(entry.path(), error);
  }
}

}  // namespace

std::string ReadFile(const fs::path& file) {
  const Descriptor input(open(file.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status {};
  if (input.number < 0 || fstat(input.number, &status) != 0) Fail("read", file);

  // The spare byte lets the read that finds the end happen without growing the buffer.
  std::string content(status.st_size + 1, '\0');
  size_t size = 0;
  while (const ssize_t count = read(input.number, content.data() + size, content.size() - size)) {
    if (count < 0 && errno != EINTR) Fail("read", file);
    if (count > 0) size += count;
    if (size == content.size()) content.resize(2 * size);
  }
  content.resize(size);
  return content;
}

void WriteFileAtomically(const fs::path& file, std::string_view content) {
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");

  // An unnamed file goes with a process killed while writing it, where a named draft would stay behind for ever. It
  // is named once it is whole, under a name of its own, which keeps two writers of one file from mixing contents.
  const Descriptor unnamed(open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR));
  if (unnamed.number >= 0) {
    static std::atomic<uint64_t> drafts = 0;
    const fs::path draft = folder / fmt::format(".draft-{}-{}", getpid(), ++drafts);
    const std::string source = fmt::format("/proc/self/fd/{}", unnamed.number);
    unlink(draft.c_str());
    if (WriteAll(unnamed.number, content) && fdatasync(unnamed.number) == 0 &&
        linkat(AT_FDCWD, source.c_str(), AT_FDCWD, draft.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      if (rename(draft.c_str(), file.c_str()) == 0) return SweepDeadDrafts(folder);
      const int cause = errno;
      unlink(draft.c_str());
      Fail("write", file, cause);
    }
    Fail("write", file);
  }
  // Some file systems have no unnamed files.
  std::string draft = (folder / ".draft-XXXXXX").string();
  const Descriptor output(mkostemp(draft.data(), O_CLOEXEC));
  if (output.number < 0) Fail("write", file);
  if (WriteAll(output.number, content) && fdatasync(output.number) == 0 && rename(draft.c_str(), file.c_str()) == 0) {
    return;
  }
  const int cause = errno;
  unlink(draft.c_str());
  Fail("write", file, cause);
}

fs::path PathInside(const fs::path& folder, std::string_view relative) {
  if (relative.find('\0') == std::string_view::npos && !relative.starts_with('/')) {
    const fs::path root = fs::weakly_canonical(folder);
    // Climbs are taken out first: behind a folder that does not exist, links are no longer resolved.
    const fs::path path = fs::weakly_canonical((root / relative).lexically_normal());
    const fs::path way = path.lexically_relative(root);
    if (!way.empty() && *way.begin() != "..") return path;
  }
  throw std::invalid_argument(fmt::format("the path \"{}\" leaves its folder", relative));
}

}  // namespace Engine
