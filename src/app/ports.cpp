/*
 * Fills the slots of the one NetPorts object with functions that reach the tips, the top bar and
 * the sound source. They capture nothing when plugged and look up the managers they need at each
 * call, so no screen has to exist yet. The input and loading ports return an action with which the
 * caller ends what it opened.
 */
#include "app/ports.h"

#include "content/resources_loader.h"
#include "engine/sound/sound_source.h"
#include "net/ports.h"
#include "ui/tips/tips_manager.h"
#include "ui/top_ui.h"
#include "ui/ui_manager.h"

using namespace Engine;

void PlugPorts() {
  NetPorts& ports = NetPorts::Get();
  ports.fly = [](const std::string& line) { ExtentOfTips::Fly(line); };
  ports.alert = [](const std::string& notice, Action call) { ExtentOfTips::Alert(notice, std::move(call)); };
  ports.confirm = [](const std::string& notice, Action confirm, Action cancel) {
    ExtentOfTips::Confirm(notice, std::move(confirm), std::move(cancel));
  };
  ports.input = [](const std::string& notice, const std::string& placeholder, NetPorts::Answer confirm) -> Action {
    const Handle<TipsNode> window = TipsManager::GetInstance().getNode();
    window->InputWindows(notice, placeholder, std::move(confirm), {});
    // The use is taken now, while the window is being opened, and travels inside the returned
    // action.
    return [use = TipsNode::Use(window)] { use.EndMask(); };
  };
  ports.showItems = [](const std::vector<Ref<LogicSer::Item>>& items, const std::string& line) {
    TipsManager::GetInstance().ItemShowWindows(items, line);
  };
  ports.loading = [](const std::string& tips, float endTime) -> Action {
    return [use = TipsManager::GetInstance().Loading(tips, endTime)] { use.EndMask(); };
  };
  ports.playSound = [](const std::string& path) {
    const Handle<UIManager> manager = UIManager::GetInstance();
    const Handle<SoundSource> source = manager ? manager->GetNode()->GetComponent<SoundSource>() : nullptr;
    const auto clip = ResourcesLoader::Load<SoundClip>(path, true);
    // With no manager, no sound source or no clip, the request passes without a sound.
    if (!source || !clip) return;
    source->clip = clip;
    source->Play();
  };
  ports.flashTopStateBar = [] {
    if (const Handle<TopUI> bar = TopUI::GetInstance()) bar->FlashTopStateBar();
  };
}
