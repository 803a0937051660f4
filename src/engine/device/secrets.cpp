#include "engine/device/secrets.h"

#include <fmt/format.h>
#include <libsecret/secret.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/log.h"

namespace Engine {

struct SecretTask::State {
  std::atomic<bool> done = false;
  std::optional<std::string> found;
  bool succeeded = false;
  GCancellable* cancellable = g_cancellable_new();

  ~State() { g_object_unref(cancellable); }
};

namespace {

struct Memory {
  std::mutex mutex;
  std::optional<std::map<std::string, std::string>> secrets;
};

Memory& TheMemory() {
  static Memory& memory = *new Memory;
  return memory;
}

const SecretSchema& Schema() {
  static const SecretSchema schema = [] {
    SecretSchema made{};
    made.name = "org.jadegate.Secret";
    made.flags = SECRET_SCHEMA_NONE;
    made.attributes[0] = {"key", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return made;
  }();
  return schema;
}

// The error's text, never the secret, and nothing for a call broken off on purpose.
void Report(GError* error, std::string_view what) {
  if (!error) return;
  if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
    LogWarning(fmt::format("the desktop's secret store could not {}: {}", what, error->message));
  }
  g_error_free(error);
}

using Call = std::function<void(SecretTask::State&)>;

// In memory, the call is over before it returns.
Ref<SecretTask> Run(const std::function<void(std::map<std::string, std::string>&, SecretTask::State&)>& inMemory,
                    Call onDesktop) {
  auto state = std::make_shared<SecretTask::State>();
  {
    Memory& memory = TheMemory();
    const std::scoped_lock lock(memory.mutex);
    if (memory.secrets) {
      inMemory(*memory.secrets, *state);
      state->done = true;
      return MakeRef<SecretTask>(state);
    }
  }
  // The worker keeps the state alive, so a task let go of early only breaks the call off.
  std::thread([state, call = std::move(onDesktop)] {
    call(*state);
    state->done = true;
  }).detach();
  return MakeRef<SecretTask>(state);
}

}  // namespace

SecretTask::~SecretTask() {
  if (!_state->done) g_cancellable_cancel(_state->cancellable);
}

bool SecretTask::IsDone() const { return _state->done; }

const std::optional<std::string>& SecretTask::Found() const { return _state->found; }

bool SecretTask::Succeeded() const { return _state->succeeded; }

namespace Secrets {

Ref<SecretTask> Lookup(const std::string& key) {
  const auto inMemory = [key](auto& secrets, SecretTask::State& state) {
    const auto found = secrets.find(key);
    if (found != secrets.end()) state.found = found->second;
    state.succeeded = true;
  };
  return Run(inMemory, [key](SecretTask::State& state) {
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(&Schema(), state.cancellable, &error, "key", key.c_str(), nullptr);
    if (secret) state.found = secret;
    secret_password_free(secret);
    state.succeeded = !error;
    Report(error, "be read");
  });
}

Ref<SecretTask> Save(const std::string& key, const std::string& secret) {
  const auto inMemory = [key, secret](auto& secrets, SecretTask::State& state) {
    secrets[key] = secret;
    state.succeeded = true;
  };
  return Run(inMemory, [key, secret](SecretTask::State& state) {
    GError* error = nullptr;
    const std::string label = fmt::format("Jadegate: {}", key);
    state.succeeded = secret_password_store_sync(&Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                                                 state.cancellable, &error, "key", key.c_str(), nullptr);
    Report(error, "take a secret");
  });
}

Ref<SecretTask> Remove(const std::string& key) {
  const auto inMemory = [key](auto& secrets, SecretTask::State& state) {
    secrets.erase(key);
    state.succeeded = true;
  };
  return Run(inMemory, [key](SecretTask::State& state) {
    GError* error = nullptr;
    secret_password_clear_sync(&Schema(), state.cancellable, &error, "key", key.c_str(), nullptr);
    state.succeeded = !error;
    Report(error, "forget a secret");
  });
}

void KeepInMemory() {
  Memory& memory = TheMemory();
  const std::scoped_lock lock(memory.mutex);
  if (!memory.secrets) memory.secrets.emplace();
}

}  // namespace Secrets

}  // namespace Engine
