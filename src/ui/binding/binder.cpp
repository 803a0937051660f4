/*
 * Connects model properties to the widgets that announce their own changes, and supplies the
 * lookups and error reports behind the binder's templates. The untyped `UIBind` checks both
 * properties, picks the value type from the widget's class and passes on to `BindWidget`. That
 * wraps the widget as three functions, to show, attach and detach, for `BaseBind`. Attaching and
 * detaching both go through `AddListener`, where `WithSignal` finds the right signal.
 */
#include "ui/binding/binder.h"

#include <fmt/format.h>

#include "engine/widgets/dropdown.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/scrollbar.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"
#include "foundation/json.h"

using namespace Engine;

namespace MVVM {
namespace {

// Calls `use` with the widget's value-change signal, if the view is one of the widgets.
template <class Use>
bool WithSignal(Binder::View view, Use use) {
  // The signals differ in type, so `use` has to be generic. The comma runs it and then answers
  // true, whatever it returns.
  if (const auto input = view.As<InputField>()) return use(input->onValueChanged), true;
  if (const auto toggle = view.As<Toggle>()) return use(toggle->onValueChanged), true;
  if (const auto scrollbar = view.As<Scrollbar>()) return use(scrollbar->onValueChanged), true;
  if (const auto slider = view.As<Slider>()) return use(slider->onValueChanged), true;
  if (const auto dropdown = view.As<Dropdown>()) return use(dropdown->onValueChanged), true;
  return false;
}

// Binds a property and a widget value that share the type T, so values pass both ways unconverted.
template <class T>
UnBinder BindWidget(const Binder::Model& model, const std::string& name, Binder::View view,
                    const Engine::Property& property, Way way) {
  // The view is checked at each push because it may go before the binding does. The property is
  // held by reference, so its description must outlive the binding.
  const Binder::Push<T> show = [view, &property](const T& value) {
    if (view) property.Set(ToValue(view), ToValue(value));
  };
  const std::function<ListenerId(Binder::Push<T>)> attach = [view](Binder::Push<T> callback) {
    Binder::ListenerHandle handle;
    Binder::AddListener(
        view, [callback](const Value& value) { callback(FromValue<T>(value)); }, handle);
    return handle.id;
  };
  // `BaseBind` keeps only the id, so the handle is rebuilt with its widget; `AddListener` removes
  // nothing when the two do not match.
  const std::function<void(ListenerId)> detach = [view](ListenerId id) {
    Binder::ListenerHandle handle{view, id};
    Binder::AddListener(view, nullptr, handle);
  };
  return Binder::BaseBind<T, T>(model, name, show, attach, Binder::Convert<T, T>([](const T& value) { return value; }),
                                detach, way);
}

}  // namespace

UnBinder Binder::UIBind(const Model& model, const std::string& modelPropertyName, View view,
                        const std::string& viewPropertyName, Way way) {
  RequireModel(model, modelPropertyName);
  if (!view) throw ArgumentNullError("view");
  if (viewPropertyName.empty()) throw ArgumentNullError("viewPropertyName");
  const auto [modelProperty, viewProperty] = PropertiesOf(model, modelPropertyName, view, viewPropertyName);
  if (!modelProperty || !viewProperty) throw ArgumentError("modelProperty is null || viewProperty is null");
  // Equal types are not enough by themselves. A toggle is always bound as bool, so pairing two
  // float properties on it passes here and then fails in `Accessor`, which finds no bool storage.
  if (modelProperty->type != viewProperty->type) throw ArgumentError("modelPropertyType != viewPropertyType");
  if (view.As<InputField>()) return BindWidget<std::string>(model, modelPropertyName, view, *viewProperty, way);
  if (view.As<Toggle>()) return BindWidget<bool>(model, modelPropertyName, view, *viewProperty, way);
  if (view.As<Scrollbar>() || view.As<Slider>()) {
    return BindWidget<float>(model, modelPropertyName, view, *viewProperty, way);
  }
  if (view.As<Dropdown>()) return BindWidget<int>(model, modelPropertyName, view, *viewProperty, way);
  // Reached only by a view that is none of the five widgets; the error names its class.
  const Engine::Component& component = *view;
  const Type* type = Type::Of(component);
  throw NotSupportedError((type ? type->Name() : ClassName(typeid(component))) + " Not Supported");
}

void Binder::AddListener(View view, std::function<void(const Value&)> action, ListenerHandle& handle) {
  if (!view) return;
  if (!action) {
    // An id means something only to the signal that gave it, so it is used only on the widget it
    // came from. The handle is emptied either way, which makes a second detach do nothing.
    if (handle.widget == view && handle.id != 0) {
      WithSignal(view, [&](auto& signal) { signal.Remove(handle.id); });
    }
    handle = {};
    return;
  }
  WithSignal(view, [&](auto& signal) {
    // Removing the earlier listener first keeps one handle to one listener on the same widget;
    // otherwise the old id would be overwritten and could no longer be detached.
    if (handle.widget == view && handle.id != 0) signal.Remove(handle.id);
    handle = {view, signal.Add([action](const auto& value) { action(ToValue(value)); })};
  });
}

const Engine::Property& Binder::ViewProperty(View view, const std::string& name) {
  if (!view) throw ArgumentNullError("view");
  const Type* type = Type::Of(*view);
  const Engine::Property* property = type ? type->FindProperty(name) : nullptr;
  if (!property) throw ArgumentError("viewProperty is null");
  return *property;
}

// Missing properties come back as null for the caller to report. Model and view are dereferenced
// unchecked, so both must be tested before the call.
std::pair<const Engine::Property*, const Engine::Property*> Binder::PropertiesOf(const Model& model,
                                                                                 const std::string& modelPropertyName,
                                                                                 View view,
                                                                                 const std::string& viewPropertyName) {
  const Type* modelType = Type::Of(*model);
  const Type* viewType = Type::Of(*view);
  return {modelType ? modelType->FindProperty(modelPropertyName) : nullptr,
          viewType ? viewType->FindProperty(viewPropertyName) : nullptr};
}

// Covers an unknown name as well as a known one stored as another type: the stored type must match
// exactly, so a float property asked for as double ends here.
void Binder::ThrowUnregistered(BindableBase& model, const std::string& name, const Type& type) {
  throw ArgumentError(fmt::format("{} has no bindable property {} of type {}", model.TypeName(), name, type.Name()));
}

// Called from the catch in `BaseBind`, so a view that fails to take a value is logged and the
// model's setter carries on.
void Binder::LogPushFailure(BindableBase& model, const std::string& name, const Type& modelType, const Value& value,
                            const Type& viewType, const std::exception& error) {
  const Type* described = Type::Of(model);
  const Engine::Property* property = described ? described->FindProperty(name) : nullptr;
  // The value of a property described as secret is masked before it goes into the message.
  const std::string shown = property && property->secret ? "***" : Json::Write(value);
  LogError(fmt::format("model({} {} [{}]) -> view({}) fail! {}", model.TypeName(), modelType.Name(), shown,
                       viewType.Name(), error.what()));
}

}  // namespace MVVM
