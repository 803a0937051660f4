// Models whose values say when they change, and what the binding of a model to its views is made of.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/convert.h"
#include "engine/core/signal.h"

namespace MVVM {

enum class Way { ViewToModel = 1, ModelToView = 2, Both = 3 };

inline bool Has(Way way, Way bit) { return (static_cast<int>(way) & static_cast<int>(bit)) != 0; }

// A binder operation was given nothing for one of its parameters, named in `param`.
class ArgumentNullError : public std::invalid_argument {
 public:
  explicit ArgumentNullError(const std::string& param) : std::invalid_argument(param + " is missing"), param(param) {}
  std::string param;
};

// A name that names no property, or properties that do not fit together.
class ArgumentError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// A view of a kind that no binding knows.
class NotSupportedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The storage of one property of one model, through which the library reads and writes it directly.
template <class T>
using Setter = std::function<T&()>;
template <class T>
using Method = Setter<T>;

// A registered accessor, whatever the type it stores.
struct Property {
  std::any Setter;

  // Nothing when it was registered for another type.
  template <class T>
  MVVM::Setter<T> Function() const {
    const auto* typed = std::any_cast<MVVM::Setter<T>>(&Setter);
    return typed ? *typed : MVVM::Setter<T>();
  }
};

struct PropertyChangedEventArgsEx {
  std::string PropertyName;
  Engine::Value OldValue;
};

class BindableBase;
using PropertyChangedHandler = std::function<void(BindableBase& model, const PropertyChangedEventArgsEx& args)>;

// The base of every model. Each bindable value is a described property whose setter stores through `SetProperty`
// under the property's own name:
//
//   void SetLevel(int level) { SetProperty(_level, level, "Level"); }
//
// Such a property is registered the first time the model is asked for one, without being changed or announced.
class BindableBase : public Engine::Shared {
 public:
  BindableBase() = default;
  BindableBase(const BindableBase&) = delete;
  BindableBase& operator=(const BindableBase&) = delete;

  // Empties the registered properties; subscriptions stay.
  virtual void Dispose();
  // Both may be called from any thread.
  virtual Engine::ListenerId SubscribePropertyChanged(PropertyChangedHandler handler);
  virtual void UnsubscribePropertyChanged(Engine::ListenerId id);
  virtual void OnPropertyChanged(const Engine::Value& oldValue, const std::string& propertyName);

  // Registers the storage under the name the first time; answers whether the value changed.
  template <class T>
  bool SetProperty(T& storage, const T& value, const std::string& propertyName) {
    if (!mProperties.contains(propertyName)) {
      mProperties.emplace(propertyName, Property{Setter<T>([&storage]() -> T& { return storage; })});
    }
    if (storage == value) return false;
    const Engine::Value old = Engine::ToValue(storage);
    storage = value;
    OnPropertyChanged(old, propertyName);
    return true;
  }

  // Nothing when the model has no property of that name that stores through `SetProperty`.
  const Property* GetProperty(const std::string& name);
  // The described name of the concrete model class.
  std::string TypeName() const;

 private:
  struct Subscription {
    Engine::ListenerId id;
    PropertyChangedHandler handler;
  };
  using Subscriptions = std::vector<Subscription>;

  // Writes every described property with its own value, which registers the bindable ones and changes nothing.
  void RegisterProperties();

  std::mutex _subscriptionsLock;
  std::shared_ptr<const Subscriptions> PropertyChanged;
  Engine::ListenerId _lastSubscription = 0;
  std::map<std::string, Property, std::less<>> mProperties;
  bool _registered = false;
};

// Undoes a binding, direction by direction.
struct UnBinder {
  Engine::Action mUnBindModelToView;
  Engine::Action mUnBindViewToModel;

  void UnBind(Way way) const {
    if (Has(way, Way::ModelToView) && mUnBindModelToView) mUnBindModelToView();
    if (Has(way, Way::ViewToModel) && mUnBindViewToModel) mUnBindViewToModel();
  }
};

namespace Extension {

Engine::Value ToKind(const Engine::Value& value, Engine::Type::Kind kind);

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

// Nil gives the default value; numbers, booleans and text convert to each other; anything else that does not fit
// throws `Engine::ConversionError`.
template <class T>
T To(const Engine::Value& value) {
  if constexpr (std::is_same_v<T, Engine::Value>) {
    return value;
  } else if constexpr (kIsOptional<T>) {
    if (value.IsNil()) return std::nullopt;
    return To<typename T::value_type>(value);
  } else {
    if (value.IsNil()) return T{};
    return Engine::FromValue<T>(ToKind(value, Engine::TypeOf<T>().GetKind()));
  }
}

}  // namespace Extension

}  // namespace MVVM
