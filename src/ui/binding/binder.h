// Binds one named property of a model to a view: a widget, a named property of a component, a callback or a polled
// value, in either direction or both. A change that the view made is not written back to it.
//
//   const auto unbind = MVVM::Binder::UIBind(settings, "Volume", slider, "value", MVVM::Way::Both);
//   ...
//   unbind.UnBind(MVVM::Way::Both);
//
// TM is the model property's type and TV the view value's. Every operation checks its arguments before it binds
// anything, and throws `ArgumentNullError` naming the first that is missing.
#pragma once

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "ui/binding/bind_listener.h"
#include "ui/binding/bindable_base.h"

namespace MVVM {

template <class TM, class TV>
class IAdapter {
 public:
  virtual ~IAdapter() = default;
  virtual TM ViewToModel(const TV& value) = 0;
  virtual TV ModelToView(const TM& value) = 0;
};

template <class TM, class TV>
class DefaultAdapter final : public IAdapter<TM, TV> {
 public:
  TM ViewToModel(const TV& value) override { return Extension::To<TM>(Engine::ToValue(value)); }
  TV ModelToView(const TM& value) override { return Extension::To<TV>(Engine::ToValue(value)); }
};

class Binder {
 public:
  using Model = Ref<BindableBase>;
  using View = Handle<Engine::Component>;
  // None of these decides the value types: they are given, the view's defaulting to the model's.
  template <class T>
  using Push = std::type_identity_t<std::function<void(const T&)>>;
  template <class From, class To>
  using Convert = std::type_identity_t<std::function<To(const From&)>>;
  template <class TM, class TV>
  using AdapterRef = std::type_identity_t<std::shared_ptr<IAdapter<TM, TV>>>;

  // The widget's value-change listener, as `AddListener` keeps it.
  struct ListenerHandle {
    View widget;
    Engine::ListenerId id = 0;
  };

  // The core. Answers the callback through which the view writes the model, or nothing without that direction.
  template <class TM, class TV>
  static Push<TV> BaseBind(const Model& model, const std::string& modelPropertyName, Push<TM> modelToView,
                           Convert<TV, TM> viewToModel, UnBinder& unbinder, Way way) {
    RequireModel(model, modelPropertyName);
    if (!viewToModel) throw ArgumentNullError("viewToModel");
    if (!modelToView) throw ArgumentNullError("modelToView");
    const Setter<TM> accessor = Accessor<TM>(model, modelPropertyName);
    const auto echo = std::make_shared<bool>(false);

    Push<TV> viewCallback;
    if (Has(way, Way::ViewToModel)) {
      viewCallback = [model, modelPropertyName, accessor, viewToModel, echo](const TV& value) {
        TM wanted = viewToModel(value);
        if (wanted == accessor()) return;
        *echo = true;
        model->SetProperty(accessor(), wanted, modelPropertyName);
      };
    }
    unbinder = UnBinder();
    if (Has(way, Way::ModelToView)) {
      // The model keeps this in its own subscription, so holding it here would keep it for ever.
      const auto show = [owner = model.Get(), modelPropertyName, modelToView](const TM& value) {
        try {
          modelToView(value);
        } catch (const std::exception& error) {
          LogPushFailure(*owner, modelPropertyName, Engine::TypeOf<TM>(), Engine::ToValue(value), Engine::TypeOf<TV>(),
                         error);
        }
      };
      unbinder = EventBind<TM>(model, modelPropertyName, [show, echo](const TM&, const TM& now) {
        if (std::exchange(*echo, false)) return;
        show(now);
      });
      show(accessor());
    }
    return viewCallback;
  }

  // The core, with the view callback handed to `viewListener`, which attaches it and answers what `removeCallback`
  // takes to detach it again.
  template <class TM, class TV = TM>
  static UnBinder BaseBind(const Model& model, const std::string& modelPropertyName, Push<TM> modelToView,
                           std::function<Engine::ListenerId(Push<TV>)> viewListener, Convert<TV, TM> viewToModel,
                           std::function<void(Engine::ListenerId)> removeCallback, Way way) {
    UnBinder unbinder;
    const Push<TV> callback = BaseBind<TM, TV>(model, modelPropertyName, modelToView, viewToModel, unbinder, way);
    if (callback && viewListener) {
      const Engine::ListenerId id = viewListener(callback);
      unbinder.mUnBindViewToModel = [removeCallback, id] {
        if (removeCallback) removeCallback(id);
      };
    }
    return unbinder;
  }

  // Calls back with the value before and after each change of the property.
  template <class TM>
  static UnBinder EventBind(const Model& model, const std::string& modelPropertyName,
                            std::function<void(const TM& oldValue, const TM& newValue)> changedCallback) {
    RequireModel(model, modelPropertyName);
    const Setter<TM> accessor = Accessor<TM>(model, modelPropertyName);
    const Engine::ListenerId id = model->SubscribePropertyChanged(
        [modelPropertyName, accessor, changedCallback](BindableBase&, const PropertyChangedEventArgsEx& args) {
          if (args.PropertyName != modelPropertyName || !changedCallback) return;
          changedCallback(Extension::To<TM>(args.OldValue), accessor());
        });
    UnBinder unbinder;
    unbinder.mUnBindModelToView = [model, id] { model->UnsubscribePropertyChanged(id); };
    return unbinder;
  }

  // A named property of a component, whose changes are found by polling at the end of each frame.

  template <class TM, class TV = TM>
  static UnBinder PropertyBind(const Model& model, const std::string& modelPropertyName, View view,
                               const std::string& viewPropertyName, Way way) {
    return PropertyBind<TM, TV>(model, modelPropertyName, view, viewPropertyName,
                                AdapterRef<TM, TV>(std::make_shared<DefaultAdapter<TM, TV>>()), way);
  }

  template <class TM, class TV = TM>
  static UnBinder PropertyBind(const Model& model, const std::string& modelPropertyName, View view,
                               const std::string& viewPropertyName, AdapterRef<TM, TV> adapter, Way way) {
    const auto [toModel, toView] = Through<TM, TV>(adapter);
    return PropertyBind<TM, TV>(model, modelPropertyName, view, viewPropertyName, toModel, toView, way);
  }

  template <class TM, class TV = TM>
  static UnBinder PropertyBind(const Model& model, const std::string& modelPropertyName, View view,
                               const std::string& viewPropertyName, Convert<TV, TM> viewToModel, Way way) {
    return PropertyBind<TM, TV>(model, modelPropertyName, view, viewPropertyName, viewToModel, DefaultToView<TM, TV>(),
                                way);
  }

  template <class TM, class TV = TM>
  static UnBinder PropertyBind(const Model& model, const std::string& modelPropertyName, View view,
                               const std::string& viewPropertyName, Convert<TV, TM> viewToModel,
                               Convert<TM, TV> modelToView, Way way) {
    const Engine::Property& property = ViewProperty(view, viewPropertyName);
    return PropertyBind<TM, TV>(model, modelPropertyName, view, WriteTo<TM, TV>(view, property, modelToView),
                                viewToModel, ReadFrom<TV>(view, property), way);
  }

  template <class TM, class TV = TM>
  static UnBinder PropertyBind(const Model& model, const std::string& modelPropertyName, View view,
                               Push<TM> modelToView, Convert<TV, TM> viewToModel,
                               std::type_identity_t<std::function<TV()>> valueLook, Way way) {
    RequireModel(model, modelPropertyName);
    if (!view) throw ArgumentNullError("view");
    if (!viewToModel) throw ArgumentNullError("viewToModel");
    if (!modelToView) throw ArgumentNullError("modelToView");
    if (!valueLook) throw ArgumentNullError("valueLook");
    UnBinder unbinder;
    const Push<TV> callback = BaseBind<TM, TV>(model, modelPropertyName, modelToView, viewToModel, unbinder, way);
    BindListener& poller = Singleton<BindListener>::GetInstance();
    const int32_t id = poller.AddListener([valueLook] { return Engine::ToValue(valueLook()); },
                                          [callback](const Engine::Value&, const Engine::Value& now) {
                                            if (callback) callback(Extension::To<TV>(now));
                                          },
                                          view);
    unbinder.mUnBindViewToModel = [id] { Singleton<BindListener>::GetInstance().Remove(id); };
    poller.Start(view);
    return unbinder;
  }

  // A widget: a text input field, toggle, scrollbar, slider or drop-down, whose changes it announces itself.

  // The model property and the widget's value are of one type, found from their names.
  static UnBinder UIBind(const Model& model, const std::string& modelPropertyName, View view,
                         const std::string& viewPropertyName, Way way);

  template <class T>
  static UnBinder UIBind(const Model& model, const std::string& modelPropertyName, View view,
                         const std::string& viewPropertyName, Way way) {
    RequireModel(model, modelPropertyName);
    if (!view) throw ArgumentNullError("view");
    if (viewPropertyName.empty()) throw ArgumentNullError("viewPropertyName");
    const auto [modelProperty, viewProperty] = PropertiesOf(model, modelPropertyName, view, viewPropertyName);
    if (!modelProperty || !viewProperty) throw ArgumentError("modelProperty is null or viewProperty is null");
    if (modelProperty->type != viewProperty->type) throw ArgumentError("modelPropertyType != viewPropertyType");
    return UIBind<T, T>(model, modelPropertyName, view, viewPropertyName, way);
  }

  template <class TM, class TV>
  static UnBinder UIBind(const Model& model, const std::string& modelPropertyName, View view,
                         const std::string& viewPropertyName, Way way) {
    return UIBind<TM, TV>(model, modelPropertyName, view, viewPropertyName,
                          AdapterRef<TM, TV>(std::make_shared<DefaultAdapter<TM, TV>>()), way);
  }

  template <class TM, class TV = TM>
  static UnBinder UIBind(const Model& model, const std::string& modelPropertyName, View view,
                         const std::string& viewPropertyName, AdapterRef<TM, TV> adapter, Way way) {
    const auto [toModel, toView] = Through<TM, TV>(adapter);
    return UIBind<TM, TV>(model, modelPropertyName, view, viewPropertyName, toModel, toView, way);
  }

  template <class TM, class TV = TM>
  static UnBinder UIBind(const Model& model, const std::string& modelPropertyName, View view,
                         const std::string& viewPropertyName, Convert<TV, TM> viewToModel, Way way) {
    return UIBind<TM, TV>(model, modelPropertyName, view, viewPropertyName, viewToModel, DefaultToView<TM, TV>(), way);
  }

  template <class TM, class TV = TM>
  static UnBinder UIBind(const Model& model, const std::string& modelPropertyName, View view,
                         const std::string& viewPropertyName, Convert<TV, TM> viewToModel, Convert<TM, TV> modelToView,
                         Way way) {
    if (viewPropertyName.empty()) throw ArgumentNullError("viewPropertyName");
    const Engine::Property& property = ViewProperty(view, viewPropertyName);
    return UIBind<TM, TV>(model, modelPropertyName, view, WriteTo<TM, TV>(view, property, modelToView), viewToModel,
                          way);
  }

  template <class TM, class TV = TM>
  static UnBinder UIBind(const Model& model, const std::string& modelPropertyName, View view, Push<TM> modelToView,
                         Convert<TV, TM> viewToModel, Way way) {
    RequireModel(model, modelPropertyName);
    if (!view) throw ArgumentNullError("view");
    if (!viewToModel) throw ArgumentNullError("viewToModel");
    if (!modelToView) throw ArgumentNullError("modelToView");
    UnBinder unbinder;
    const Push<TV> callback = BaseBind<TM, TV>(model, modelPropertyName, modelToView, viewToModel, unbinder, way);
    if (callback) {
      const auto handle = std::make_shared<ListenerHandle>();
      AddListener(
          view, [callback](const Engine::Value& value) { callback(Extension::To<TV>(value)); }, *handle);
      unbinder.mUnBindViewToModel = [handle] { AddListener(handle->widget, nullptr, *handle); };
    }
    return unbinder;
  }

  // Attaches the action to the widget's value change, passing on the value; without an action it detaches the one
  // held in `handle`. A view that is no such widget is left alone.
  static void AddListener(View view, std::function<void(const Engine::Value&)> action, ListenerHandle& handle);

 private:
  static void RequireModel(const Model& model, const std::string& modelPropertyName) {
    if (!model) throw ArgumentNullError("model");
    if (modelPropertyName.empty()) throw ArgumentNullError("modelPropertyName");
  }

  template <class TM>
  static Setter<TM> Accessor(const Model& model, const std::string& name) {
    const Property* property = model->GetProperty(name);
    Setter<TM> accessor = property ? property->Function<TM>() : Setter<TM>();
    if (!accessor) ThrowUnregistered(*model, name, Engine::TypeOf<TM>());
    return accessor;
  }

  // The adapter's two conversions, view to model first.
  template <class TM, class TV>
  static std::pair<Convert<TV, TM>, Convert<TM, TV>> Through(AdapterRef<TM, TV> adapter) {
    if (!adapter) throw ArgumentNullError("adapter");
    return {[adapter](const TV& value) { return adapter->ViewToModel(value); },
            [adapter](const TM& value) { return adapter->ModelToView(value); }};
  }

  template <class TM, class TV>
  static Convert<TM, TV> DefaultToView() {
    return
        [adapter = std::make_shared<DefaultAdapter<TM, TV>>()](const TM& value) { return adapter->ModelToView(value); };
  }

  // A view that has gone takes nothing more.
  template <class TM, class TV>
  static Push<TM> WriteTo(View view, const Engine::Property& property, Convert<TM, TV> modelToView) {
    if (!modelToView) throw ArgumentNullError("modelToView");
    return [view, &property, modelToView](const TM& value) {
      if (view) property.Set(Engine::ToValue(view), Engine::ToValue(modelToView(value)));
    };
  }

  template <class TV>
  static std::function<TV()> ReadFrom(View view, const Engine::Property& property) {
    return [view, &property] { return view ? Extension::To<TV>(property.Get(Engine::ToValue(view))) : TV{}; };
  }

  // Throws "viewProperty is null" when the view has no property of that name.
  static const Engine::Property& ViewProperty(View view, const std::string& name);
  static std::pair<const Engine::Property*, const Engine::Property*> PropertiesOf(const Model& model,
                                                                                  const std::string& modelPropertyName,
                                                                                  View view,
                                                                                  const std::string& viewPropertyName);
  [[noreturn]] static void ThrowUnregistered(BindableBase& model, const std::string& name, const Engine::Type& type);
  static void LogPushFailure(BindableBase& model, const std::string& name, const Engine::Type& modelType,
                             const Engine::Value& value, const Engine::Type& viewType, const std::exception& error);
};

}  // namespace MVVM
