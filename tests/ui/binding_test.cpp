/*
 * Binds an observable model to engine widgets and checks which writes cross over, in which
 * direction and when. Settings announces changes through SetProperty, the Binding fixture notes
 * each announcement, and a test writes to one end of a bind and reads the other. The model pushes
 * to the view at once and a widget's own event writes back at once, while a plain component
 * property is only noticed when a frame is stepped. That polling runs through one shared
 * BindListener, so tests that check ids or counts need it to be empty when they begin.
 */
#include "engine/core/describe.h"
#include "engine/draw/image.h"
#include "engine/draw/text.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"
#include "foundation/json.h"
#include "ui/binding/binder.h"
#include "ui/on_canvas.h"

using namespace Engine;
using MVVM::Binder;
using MVVM::Way;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// SetProperty compares, stores and announces under the name it is given. The same string is used
// in DESCRIBE and by the bindings, so a name changed in one place must be changed in all of them.
class Settings final : public MVVM::BindableBase {
 public:
  float Volume() const { return _volume; }
  void SetVolume(float volume) { SetProperty(_volume, volume, "Volume"); }
  bool Muted() const { return _muted; }
  void SetMuted(bool muted) { SetProperty(_muted, muted, "Muted"); }
  const std::string& Name() const { return _name; }
  void SetName(const std::string& name) { SetProperty(_name, name, "Name"); }
  int Quality() const { return _quality; }
  void SetQuality(int quality) { SetProperty(_quality, quality, "Quality"); }
  std::optional<int> Score() const { return _score; }
  void SetScore(std::optional<int> score) { SetProperty(_score, score, "Score"); }
  // Stored without notice, so it cannot be bound.
  int Plain() const { return _plain; }
  void SetPlain(int plain) { _plain = plain; }

 private:
  float _volume = 0.5f;
  bool _muted = false;
  std::string _name = "玉门";
  int _quality = 2;
  // Starts empty, so a test can take it from nothing to a number and back again.
  std::optional<int> _score;
  int _plain = 0;
};

struct Binding : OnCanvas {
  Binding() {
    // Notes the property name with its old value as JSON, so text comes out in quotes while 2
    // stays a bare 2. The callback holds this fixture, whose members already exist when the
    // constructor body runs.
    settings->SubscribePropertyChanged([this](MVVM::BindableBase&, const MVVM::PropertyChangedEventArgsEx& change) {
      changes.push_back(change.PropertyName + "=" + Json::Write(change.OldValue));
    });
  }

  // Spawns a ready-made widget on the canvas. The component need not sit on the root node of the
  // widget, because the children are searched for it.
  template <class T>
  Handle<T> Widget(const std::string& name) {
    return Spawn(fmt::format(R"(<node use="widgets/{}"/>)", name), canvas)->GetComponentInChildren<T>();
  }

  Ref<Settings> settings = MakeRef<Settings>();
  std::vector<std::string> changes;
};

}  // namespace

// Plain is described like the others, so when it is refused later the cause is its silent setter
// and not a missing entry here.
DESCRIBE(Settings) {
  type.Property("Volume", &Settings::Volume, &Settings::SetVolume);
  type.Property("Muted", &Settings::Muted, &Settings::SetMuted);
  type.Property("Name", &Settings::Name, &Settings::SetName);
  type.Property("Quality", &Settings::Quality, &Settings::SetQuality);
  type.Property("Score", &Settings::Score, &Settings::SetScore);
  type.Property("Plain", &Settings::Plain, &Settings::SetPlain);
}

TEST_F(Binding, AModelAnnouncesOnlyRealChangesWithTheOldValueAndRegistersItsPropertiesSilently) {
  for (const char* name : {"Volume", "Muted", "Name", "Quality", "Score"}) {
    EXPECT_TRUE(settings->GetProperty(name)) << name;
  }
  EXPECT_FALSE(settings->GetProperty("Plain"));
  // Neither the set-up nor the lookups above may reach a subscriber.
  EXPECT_THAT(changes, IsEmpty());

  int quality = 2;
  // The local already holds 2, so SetProperty returns false and announces nothing. SetQuality(2)
  // takes the same path, since _quality starts at 2.
  EXPECT_FALSE(settings->SetProperty(quality, 2, "Quality"));
  settings->SetQuality(2);
  EXPECT_THAT(changes, IsEmpty());
  settings->SetQuality(4);
  settings->SetName("长安");
  EXPECT_THAT(changes, ElementsAre("Quality=2", R"(Name="玉门")"));
  // Volume is a float, and asking for its accessor as int yields nothing instead of a converting
  // one.
  EXPECT_FALSE(settings->GetProperty("Volume")->Function<int>());

  settings->Dispose();
  // After Dispose even a name that was found before is no longer there.
  EXPECT_FALSE(settings->GetProperty("Volume"));
}

TEST_F(Binding, ASliderBoundBothWaysWritesTheModelOnceAndIsNotWrittenBack) {
  const auto slider = Widget<Slider>("slider");
  int sliderChanges = 0;
  slider->onValueChanged.Add([&](float) { ++sliderChanges; });
  const auto unbind = Binder::UIBind(settings, "Volume", slider, "value", Way::Both);
  EXPECT_EQ(slider->GetValue(), 0.5f);
  // The bind has just pushed 0.5 into the slider, which may have raised its event, so counting
  // starts again for the single write that follows.
  sliderChanges = 0;

  slider->SetValue(0.75f);
  EXPECT_EQ(settings->Volume(), 0.75f);
  // One notice and one slider event show that there is no echo: the model's announcement of 0.75
  // does not set the slider a second time.
  EXPECT_THAT(changes, ElementsAre("Volume=0.5"));
  EXPECT_EQ(sliderChanges, 1);

  settings->SetVolume(0.25f);
  EXPECT_EQ(slider->GetValue(), 0.25f);

  // Each direction can be cut alone. Now 0.1 stays in the model and the slider keeps 0.25, yet the
  // slider's 0.9 still arrives.
  unbind.UnBind(Way::ModelToView);
  settings->SetVolume(0.1f);
  EXPECT_EQ(slider->GetValue(), 0.25f);
  slider->SetValue(0.9f);
  EXPECT_EQ(settings->Volume(), 0.9f);
  unbind.UnBind(Way::ViewToModel);
  slider->SetValue(0.3f);
  EXPECT_EQ(settings->Volume(), 0.9f);
}

TEST_F(Binding, EachWidgetKindBindsItsOwnValue) {
  const auto input = Widget<InputField>("input");
  const auto toggle = Widget<Toggle>("switch");
  const auto dropdown = Widget<Dropdown>("dropdown");
  // The options come before the bind, so that the pushed index 2 already has an entry to select.
  dropdown->SetOptions({"低", "中", "高"});
  Binder::UIBind(settings, "Name", input, "text", Way::Both);
  Binder::UIBind(settings, "Muted", toggle, "isOn", Way::Both);
  Binder::UIBind(settings, "Quality", dropdown, "value", Way::Both);
  EXPECT_EQ(input->GetText(), "玉门");
  EXPECT_EQ(dropdown->GetValue(), 2);

  // Each value written here differs from what the model holds, so a widget that did not report its
  // change would be caught.
  input->SetText("敦煌");
  toggle->SetOn(true);
  dropdown->SetValue(0);
  EXPECT_EQ(settings->Name(), "敦煌");
  EXPECT_TRUE(settings->Muted());
  EXPECT_EQ(settings->Quality(), 0);
}

TEST_F(Binding, AViewToModelBindingHasNoModelSideToUndo) {
  const auto slider = Widget<Slider>("slider");
  slider->SetValue(0.2f);
  const auto unbind = Binder::UIBind(settings, "Volume", slider, "value", Way::ViewToModel);
  // This way pushes nothing at the start, so the slider keeps its 0.2 instead of taking the
  // model's 0.5, and the undo function for the model side stays empty.
  EXPECT_FALSE(unbind.mUnBindModelToView);
  EXPECT_EQ(slider->GetValue(), 0.2f);
  settings->SetVolume(0.6f);
  EXPECT_EQ(slider->GetValue(), 0.2f);
  // Undoing both sides has to work although one of the two undo functions is empty.
  unbind.UnBind(Way::Both);
  slider->SetValue(0.4f);
  EXPECT_EQ(settings->Volume(), 0.6f);
}

TEST_F(Binding, ConvertersAndAdaptersStandBetweenModelAndView) {
  const auto input = Widget<InputField>("input");
  // Two types are named and no converter is passed, so the default conversion turns 2 into the
  // text "2" and the text "7" back into 7.
  Binder::UIBind<int, std::string>(settings, "Quality", input, "text", Way::Both);
  EXPECT_EQ(input->GetText(), "2");
  input->SetText("7");
  EXPECT_EQ(settings->Quality(), 7);
  // The conversion runs inside SetText, so text that is not a number throws out to whoever set it.
  EXPECT_THROW(input->SetText("七"), ConversionError);

  // The view works in hundredths: 0.5 in the model shows as 50, and 30 on the slider is stored as
  // 0.3.
  struct Percent final : MVVM::IAdapter<float, float> {
    float ViewToModel(const float& value) override { return value / 100; }
    float ModelToView(const float& value) override { return value * 100; }
  };
  const auto slider = Widget<Slider>("slider");
  // Raised before the bind, so that 50 is within the range when the first push comes.
  slider->SetMax(100);
  Binder::UIBind<float>(settings, "Volume", slider, "value", std::make_shared<Percent>(), Way::Both);
  EXPECT_EQ(slider->GetValue(), 50);
  slider->SetValue(30);
  EXPECT_FLOAT_EQ(settings->Volume(), 0.3f);

  std::vector<std::string> seen;
  // EventBind does not call when it is made, only on later changes, hence two entries. An empty
  // score is written as -1, so going from empty to 90 reads "-1->90".
  Binder::EventBind<std::optional<int>>(settings, "Score", [&](const auto& before, const auto& now) {
    seen.push_back(fmt::format("{}->{}", before.value_or(-1), now.value_or(-1)));
  });
  settings->SetScore(90);
  settings->SetScore(std::nullopt);
  EXPECT_THAT(seen, ElementsAre("-1->90", "90->-1"));
}

TEST_F(Binding, EveryFormRefusesWhatIsMissingOrDoesNotFitBeforeBindingAnything) {
  const auto slider = Widget<Slider>("slider");
  // Compared at the end, to show that no refused bind pushed a value before it threw.
  const float untouched = slider->GetValue();
  const auto toggle = Widget<Toggle>("switch");
  const auto label = Spawn(R"(<node use="widgets/label"/>)", canvas)->GetComponent<Text>();
  const Binder::Push<float> show = [](const float&) {};
  const Binder::Convert<float, float> same = [](const float& value) { return value; };
  const std::function<float()> look = [] { return 0.0f; };
  const Ref<Settings> none;

  struct Case {
    std::string error;
    std::function<void()> bind;
  };
  // The last case has two things wrong, the type and a null callback, and it is the type that must
  // be reported.
  const std::vector<Case> cases{
      {"model", [&] { Binder::UIBind(none, "Volume", slider, "value", Way::Both); }},
      {"modelPropertyName", [&] { Binder::UIBind(settings, "", slider, "value", Way::Both); }},
      {"view", [&] { Binder::UIBind(settings, "Volume", nullptr, "value", Way::Both); }},
      {"viewPropertyName", [&] { Binder::UIBind(settings, "Volume", slider, "", Way::Both); }},
      {"modelProperty is null || viewProperty is null",
       [&] { Binder::UIBind(settings, "Loudness", slider, "value", Way::Both); }},
      {"modelPropertyType != viewPropertyType", [&] { Binder::UIBind(settings, "Volume", toggle, "isOn", Way::Both); }},
      {"Text Not Supported", [&] { Binder::UIBind(settings, "Name", label, "text", Way::Both); }},
      {"modelProperty is null or viewProperty is null",
       [&] { Binder::UIBind<float>(settings, "Volume", slider, "size", Way::Both); }},
      {"adapter",
       [&] {
         Binder::UIBind<float>(settings, "Volume", slider, "value", Binder::AdapterRef<float, float>(), Way::Both);
       }},
      {"viewProperty is null", [&] { Binder::PropertyBind<float>(settings, "Volume", slider, "loudness", Way::Both); }},
      {"viewToModel", [&] { Binder::PropertyBind<float>(settings, "Volume", slider, show, nullptr, look, Way::Both); }},
      {"modelToView", [&] { Binder::PropertyBind<float>(settings, "Volume", slider, nullptr, same, look, Way::Both); }},
      {"valueLook", [&] { Binder::PropertyBind<float>(settings, "Volume", slider, show, same, nullptr, Way::Both); }},
      {"Settings has no bindable property Plain",
       [&] { Binder::PropertyBind<int>(settings, "Plain", slider, "wholeNumbers", Way::Both); }},
      {"Settings has no bindable property Volume of type",
       [&] { Binder::EventBind<int>(settings, "Volume", nullptr); }},
  };
  for (const Case& each : cases) {
    try {
      each.bind();
      ADD_FAILURE() << each.error << " was not refused";
    } catch (const std::exception& error) {
      // A null argument is known by its parameter name, any other refusal by its message.
      const auto* missing = dynamic_cast<const MVVM::ArgumentNullError*>(&error);
      EXPECT_THAT(missing ? missing->param : std::string(error.what()), HasSubstr(each.error));
    }
  }
  // Looks for half-made bindings: a leftover push would move the slider, and a leftover poll would
  // show in the listener count.
  settings->SetVolume(0.8f);
  EXPECT_EQ(slider->GetValue(), untouched);
  EXPECT_EQ(MVVM::Singleton<MVVM::BindListener>::GetInstance().Count(), 0u);
}

TEST_F(Binding, AFailingPushIsLoggedAndTheBindingStays) {
  std::vector<float> shown;
  const auto slider = Widget<Slider>("slider");
  // The bind itself pushes 0.5. At 2 the push throws before push_back, so 2 is not in the list;
  // the exception is logged and does not leave SetVolume, and the push is still subscribed when
  // 0.7 comes.
  Binder::UIBind<float>(
      settings, "Volume", slider, Binder::Push<float>([&](const float& value) {
        if (value > 1) throw std::out_of_range("too loud");
        shown.push_back(value);
      }),
      [](const float& value) { return value; }, Way::ModelToView);
  settings->SetVolume(2);
  settings->SetVolume(0.7f);
  EXPECT_THAT(shown, ElementsAre(0.5f, 0.7f));
  EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("model(Settings float [2.0]) -> view(float) fail! too loud")));
  log.Clear();
}

namespace {

// The host and the view are separate nodes, so a test can destroy one and let the poller go on
// with the other.
struct Polling : Binding {
  MVVM::BindListener& poller = MVVM::Singleton<MVVM::BindListener>::GetInstance();
  Handle<Node> host = Spawn("<node/>", canvas);
  Handle<Image> view = Spawn(R"(<node><Image/></node>)", canvas)->GetComponent<Image>();
  std::vector<std::string> heard;

  // Copies the name, because the callback outlives this call, and holds this, so it must not run
  // once the fixture is gone.
  MVVM::BindListener::Changed Note(std::string who) {
    return [this, who](const Value& before, const Value& now) {
      heard.push_back(who + ":" + Json::Write(before) + "->" + Json::Write(now));
    };
  }
};

}  // namespace

TEST_F(Polling, OnlyAChangeThatLastsToTheEndOfAFrameIsHeard) {
  std::optional<int> watched = 5;
  poller.AddListener([&] { return ToValue(watched); }, Note("a"));
  poller.Start(host->AddComponent<Image>());
  watched = 7;
  watched = 5;
  // Values are compared once a frame, so going from 5 to 7 and back between two frames looks like
  // no change.
  StepFrames();
  EXPECT_THAT(heard, IsEmpty());
  watched = 7;
  // Three frames at 7 give one entry, because a value that was heard becomes the one to compare
  // with next.
  StepFrames(3);
  watched = std::nullopt;
  StepFrames(2);
  EXPECT_THAT(heard, ElementsAre("a:5->7", "a:7->null"));
}

TEST_F(Polling, ListenersAddedOrRemovedDuringAPassCountFromTheNext) {
  int tick = 0;
  // -1 means not added yet, so the callback adds its listener once although it runs in both
  // passes.
  int32_t later = -1;
  const int32_t first =
      poller.AddListener([&] { return Value(int64_t{tick}); },
                         [&](const Value&, const Value&) {
                           heard.push_back("first");
                           if (later < 0)
                             later = poller.AddListener([&] { return Value(int64_t{tick}); }, Note("later"));
                           // 1 is the id of the second listener, as ids are given out in order
                           // from 0. In the next pass the same call finds that id already removed.
                           poller.Remove(1);
                         });
  poller.AddListener([&] { return Value(int64_t{tick}); }, Note("second"));
  poller.Start(host->AddComponent<Image>());
  ++tick;
  StepFrames();
  // The second listener is still heard in the pass that removed it, and the new one is not yet
  // heard in the pass that added it.
  EXPECT_THAT(heard, ElementsAre("first", "second:0->1"));
  ++tick;
  StepFrames();
  // The late listener was added while tick was 1, so its first entry is 1->2 and not 0->2.
  EXPECT_THAT(heard, ElementsAre("first", "second:0->1", "first", "later:1->2"));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(later, 2);
}

TEST_F(Polling, APollerStopsWhenEmptyOrWithItsHostAndRestartsOnlyAtTheNextStart) {
  int tick = 0;
  const auto look = [&] { return Value(int64_t{tick}); };
  const int32_t id = poller.AddListener(look, Note("a"));
  poller.Start(host->AddComponent<Image>());
  poller.Remove(id);
  StepFrames();
  EXPECT_FALSE(poller.IsRunning());
  // An emptied poller numbers from 0 again. Adding a listener does not set it going, so tick 1
  // passes unheard.
  EXPECT_EQ(poller.AddListener(look, Note("b")), 0);
  ++tick;
  StepFrames();
  EXPECT_THAT(heard, IsEmpty());

  poller.Start(host->GetComponent<Image>());
  // Polling ends with the host, but the listener stays registered for the next Start.
  host->DestroyNow();
  ++tick;
  StepFrames();
  EXPECT_THAT(heard, IsEmpty());
  poller.Start(view);
  ++tick;
  StepFrames();
  // Still compared with the 0 read when the listener was added: ticks 1 and 2 went by without a
  // poll, so a single change from 0 to 3 is heard.
  EXPECT_THAT(heard, ElementsAre("b:0->3"));
}

TEST_F(Polling, AddingNeedsBothFunctions) {
  try {
    // func is checked first, so two nulls name func, and changed is named only when func is good.
    poller.AddListener(nullptr, nullptr);
    ADD_FAILURE();
  } catch (const MVVM::ArgumentNullError& error) {
    EXPECT_EQ(error.param, "func");
  }
  try {
    poller.AddListener([] { return Value(); }, nullptr);
    ADD_FAILURE();
  } catch (const MVVM::ArgumentNullError& error) {
    EXPECT_EQ(error.param, "changed");
  }
}

TEST_F(Polling, ANamedPropertyOfAnyComponentBindsByPolling) {
  // Nothing here calls Start, so the bind itself has to get the poller running.
  const auto unbind = Binder::PropertyBind<float>(settings, "Volume", view, "fillAmount", Way::Both);
  EXPECT_EQ(view->FillAmount(), 0.5f);
  settings->SetVolume(0.25f);
  EXPECT_EQ(view->FillAmount(), 0.25f);

  view->SetFillAmount(0.75f);
  // The model still has its own 0.25, since the view's 0.75 is picked up only by the next poll.
  EXPECT_EQ(settings->Volume(), 0.25f);
  StepFrames();
  EXPECT_EQ(settings->Volume(), 0.75f);
  EXPECT_EQ(view->FillAmount(), 0.75f);

  unbind.UnBind(Way::ViewToModel);
  view->SetFillAmount(0.1f);
  StepFrames();
  EXPECT_EQ(settings->Volume(), 0.75f);
  EXPECT_EQ(poller.Count(), 0u);
}

TEST_F(Polling, AViewThatGoesTakesItsListenerWithIt) {
  Binder::PropertyBind<float>(settings, "Volume", view, "fillAmount", Way::Both);
  view->GetNode()->DestroyNow();
  // Gives the poller a living host, as the view it may have run on is gone. It then drops the dead
  // view's listener and stops because it is empty.
  poller.Start(host->AddComponent<Image>());
  StepFrames(2);
  EXPECT_EQ(poller.Count(), 0u);
  EXPECT_FALSE(poller.IsRunning());
  // The model must still take a write without reaching for the destroyed view.
  settings->SetVolume(0.9f);
  EXPECT_EQ(settings->Volume(), 0.9f);
}
