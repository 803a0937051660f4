/*
 * Gives each operation on secrets two forms, one working on a map in memory and one calling
 * libsecret, and lets Run choose between them. In memory the work is finished under the lock
 * before the task is returned. Otherwise a detached worker makes the blocking call, fills in the
 * shared state and raises its done flag last. KeepInMemory has to come before any call that is
 * meant to stay off the desktop's store.
 */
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
  // The flag publishes the two plain results below: they are written before it is raised, and may
  // be read only after it is seen.
  std::atomic<bool> done = false;
  std::optional<std::string> found;
  bool succeeded = false;
  GCancellable* cancellable = g_cancellable_new();

  // The state owns the one reference, so the cancellable lives as long as the task or the worker
  // may still use it.
  ~State() { g_object_unref(cancellable); }
};

namespace {

// By key and account.
using Filed = std::map<std::pair<std::string, std::string>, std::string>;

constexpr const char* kAccount = "account";

struct Memory {
  std::mutex mutex;
  // Unset means that the desktop's store is used; a map, even an empty one, means memory.
  std::optional<Filed> secrets;
};

Memory& TheMemory() {
  static Memory& memory = *new Memory;
  return memory;
}

// A secret that belongs to no account in particular is filed as earlier versions filed every secret, under the key
// alone; one of an account under a schema of its own, so that neither kind is ever found for the other.
const SecretSchema& Schema(bool ofAnAccount) {
  // Made once and kept for the whole run, so its address stays good for detached workers. The
  // zeroed attributes after the last named one end the list.
  static const SecretSchema alone = [] {
    SecretSchema made{};
    made.name = "org.jadegate.Secret";
    made.flags = SECRET_SCHEMA_NONE;
    made.attributes[0] = {"key", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return made;
  }();
  static const SecretSchema owned = [] {
    SecretSchema made{};
    made.name = "org.jadegate.AccountSecret";
    made.flags = SECRET_SCHEMA_NONE;
    made.attributes[0] = {"key", SECRET_SCHEMA_ATTRIBUTE_STRING};
    made.attributes[1] = {kAccount, SECRET_SCHEMA_ATTRIBUTE_STRING};
    return made;
  }();
  return ofAnAccount ? owned : alone;
}

// The error's text, never the secret, and nothing for a call broken off on purpose.
void Report(GError* error, std::string_view what) {
  // Null means the call went through. Any other error is owned by this function, which frees it at
  // the end.
  if (!error) return;
  if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
    LogWarning(fmt::format("the desktop's secret store could not {}: {}", what, error->message));
  }
  g_error_free(error);
}

using Call = std::function<void(SecretTask::State&)>;

// In memory, the call is over before it returns.
Ref<SecretTask> Run(const std::function<void(Filed&, SecretTask::State&)>& inMemory, Call onDesktop) {
  auto state = std::make_shared<SecretTask::State>();
  {
    Memory& memory = TheMemory();
    // Held for the choice and for the work in memory, but released before a worker starts, so a
    // slow store does not hold up other callers.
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

// Those of every account, and the one of none.
void Forget(Filed& secrets, const std::string& key) {
  // For the key "login", the entries of the account "a" and of the empty account both go.
  std::erase_if(secrets, [&](const auto& filed) { return filed.first.first == key; });
}

bool Store(const std::string& key, const std::string& secret, const std::string& account, GCancellable* cancellable,
           GError** error) {
  // Schema and attributes must agree: the key alone for the empty account, key and account for any
  // other. The closing null ends the variable argument list.
  if (account.empty()) {
    const std::string label = fmt::format("Jadegate: {}", key);
    return secret_password_store_sync(&Schema(false), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                                      cancellable, error, "key", key.c_str(), nullptr);
  }
  const std::string label = fmt::format("Jadegate: {} of {}", key, account);
  return secret_password_store_sync(&Schema(true), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                                    cancellable, error, "key", key.c_str(), kAccount, account.c_str(), nullptr);
}

// Those of every account, and the one of none.
bool ForgetOnTheDesktop(const std::string& key, GCancellable* cancellable, GError** error) {
  for (const bool ofAnAccount : {false, true}) {
    // The attributes name no account, so under the second schema the secrets of every account
    // match. The call's own result is ignored, since it is also false when nothing matched; only
    // the error tells of a failure.
    secret_password_clear_sync(&Schema(ofAnAccount), cancellable, error, "key", key.c_str(), nullptr);
    if (*error) return false;
  }
  return true;
}

}  // namespace

SecretTask::~SecretTask() {
  // The broken-off call ends with a cancellation error, which Report does not log. The worker then
  // still writes to the state it shares.
  if (!_state->done) g_cancellable_cancel(_state->cancellable);
}

bool SecretTask::IsDone() const { return _state->done; }

const std::optional<std::string>& SecretTask::Found() const { return _state->found; }

bool SecretTask::Succeeded() const { return _state->succeeded; }

namespace Secrets {

Ref<SecretTask> Lookup(const std::string& key, const std::string& account) {
  const auto inMemory = [key, account](Filed& secrets, SecretTask::State& state) {
    const auto found = secrets.find({key, account});
    if (found != secrets.end()) state.found = found->second;
    // A missing secret is still a success: Found is empty and Succeeded true, here as on the
    // desktop.
    state.succeeded = true;
  };
  return Run(inMemory, [key, account](SecretTask::State& state) {
    GError* error = nullptr;
    gchar* secret = account.empty() ? secret_password_lookup_sync(&Schema(false), state.cancellable, &error, "key",
                                                                  key.c_str(), nullptr)
                                    : secret_password_lookup_sync(&Schema(true), state.cancellable, &error, "key",
                                                                  key.c_str(), kAccount, account.c_str(), nullptr);
    // Copied into the state first, because the library's own buffer is released on the next line.
    if (secret) state.found = secret;
    secret_password_free(secret);
    // Read before Report, which frees the error.
    state.succeeded = !error;
    Report(error, "be read");
  });
}

Ref<SecretTask> Save(const std::string& key, const std::string& secret, const std::string& account) {
  const auto inMemory = [key, secret, account](Filed& secrets, SecretTask::State& state) {
    secrets[{key, account}] = secret;
    state.succeeded = true;
  };
  return Run(inMemory, [key, secret, account](SecretTask::State& state) {
    GError* error = nullptr;
    state.succeeded = Store(key, secret, account, state.cancellable, &error);
    Report(error, "take a secret");
  });
}

Ref<SecretTask> Replace(const std::string& key, const std::string& secret, const std::string& account) {
  const auto inMemory = [key, secret, account](Filed& secrets, SecretTask::State& state) {
    // Forgetting comes first, or it would take the new secret along. Both steps run under Run's
    // lock, so no other call in memory sees the gap between them.
    Forget(secrets, key);
    secrets[{key, account}] = secret;
    state.succeeded = true;
  };
  return Run(inMemory, [key, secret, account](SecretTask::State& state) {
    GError* error = nullptr;
    // The store is tried only after the forgetting went through, so the error pointer is still
    // null when it is passed on.
    state.succeeded =
        ForgetOnTheDesktop(key, state.cancellable, &error) && Store(key, secret, account, state.cancellable, &error);
    Report(error, "take a secret");
  });
}

Ref<SecretTask> Remove(const std::string& key) {
  const auto inMemory = [key](Filed& secrets, SecretTask::State& state) {
    Forget(secrets, key);
    // Removing a key that holds nothing succeeds as well.
    state.succeeded = true;
  };
  return Run(inMemory, [key](SecretTask::State& state) {
    GError* error = nullptr;
    state.succeeded = ForgetOnTheDesktop(key, state.cancellable, &error);
    Report(error, "forget a secret");
  });
}

void KeepInMemory() {
  Memory& memory = TheMemory();
  const std::scoped_lock lock(memory.mutex);
  // A second call keeps the secrets already held. Calls handed to a worker earlier still go to the
  // desktop's store.
  if (!memory.secrets) memory.secrets.emplace();
}

}  // namespace Secrets

}  // namespace Engine
