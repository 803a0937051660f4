// The desktop's protected store of secrets, which keeps a remembered password out of every file of ours. A call never
// holds up a frame: each runs on a worker of its own, and the caller polls or awaits it.
//
//   auto lookup = Secrets::Lookup("login");
//   co_await lookup;
//   if (lookup->Found()) Show(*lookup->Found());
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/operation.h"

namespace Engine {

class SecretTask final : public Operation {
 public:
  struct State;
  explicit SecretTask(std::shared_ptr<State> state) : _state(std::move(state)) {}
  // Breaks off a call that is still waiting for the store.
  ~SecretTask() override;

  bool IsDone() const override;
  // These two are meaningful once it is done. A store that cannot be reached finds nothing and takes nothing.
  const std::optional<std::string>& Found() const;
  bool Succeeded() const;

 private:
  std::shared_ptr<State> _state;
};

namespace Secrets {

// The secrets are filed under the key and the account they belong to, within this program's own collection of the
// store. One filed under the key alone, as earlier versions filed them, is that of the empty account.
Ref<SecretTask> Lookup(const std::string& key, const std::string& account = "");
Ref<SecretTask> Save(const std::string& key, const std::string& secret, const std::string& account = "");
// The one secret under the key from now on: those of every other account are forgotten first.
Ref<SecretTask> Replace(const std::string& key, const std::string& secret, const std::string& account);
// Forgets the secrets under the key, of every account.
Ref<SecretTask> Remove(const std::string& key);

// From now on secrets live in this process alone, and the desktop's store is never asked.
void KeepInMemory();

}  // namespace Secrets

}  // namespace Engine
