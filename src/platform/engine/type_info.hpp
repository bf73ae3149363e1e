// Per component type: its name, its public operations by name, its inspectable fields and its
// routines by name. Timed calls, UI buttons, send_message, data files and the scenario driver
// reach components only through this table.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/handles.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/value.hpp"

namespace rr {

class Component;

struct Operation {
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const Value&)> call;
};

struct Field {
  // Scalars return their value; lists return their length as an integer; references return the
  // referenced object (ObjectRef), or an empty ObjectRef when unset or removed.
  std::function<Value(Component&)> get;
  // Scalars only; false when the value does not convert.
  std::function<bool(Component&, const Value&)> set;
  // Lists: the element at an index (monostate when out of range). Empty for scalars.
  std::function<Value(Component&, size_t)> at;
};

struct TypeInfo {
  std::string name;
  std::map<std::string, Operation, std::less<>> operations;
  std::map<std::string, Field, std::less<>> fields;
  std::map<std::string, std::function<Routine(Component&)>, std::less<>> routines;

  const Operation* find_operation(std::string_view op) const {
    auto it = operations.find(op);
    return it == operations.end() ? nullptr : &it->second;
  }
  const Field* find_field(std::string_view f) const {
    auto it = fields.find(f);
    return it == fields.end() ? nullptr : &it->second;
  }
};

namespace detail {

template <class M>
struct FieldCodec {
  static constexpr bool supported = false;
};
template <>
struct FieldCodec<bool> {
  static constexpr bool supported = true;
  static Value get(const bool& v) { return v; }
  static bool set(bool& m, const Value& v) {
    auto b = value_as_bool(v);
    if (b) m = *b;
    return b.has_value();
  }
};
template <>
struct FieldCodec<int32_t> {
  static constexpr bool supported = true;
  static Value get(const int32_t& v) { return v; }
  static bool set(int32_t& m, const Value& v) {
    auto i = value_as_int(v);
    if (i) m = *i;
    return i.has_value();
  }
};
template <>
struct FieldCodec<float> {
  static constexpr bool supported = true;
  static Value get(const float& v) { return v; }
  static bool set(float& m, const Value& v) {
    auto f = value_as_float(v);
    if (f) m = *f;
    return f.has_value();
  }
};
template <>
struct FieldCodec<std::string> {
  static constexpr bool supported = true;
  static Value get(const std::string& v) { return v; }
  static bool set(std::string& m, const Value& v) {
    auto s = value_as_text(v);
    if (s) m = *s;
    return s.has_value();
  }
};
template <>
struct FieldCodec<ObjectRef> {
  static constexpr bool supported = true;
  static Value get(const ObjectRef& v) { return v ? Value{v} : Value{ObjectRef{}}; }
  static bool set(ObjectRef& m, const Value& v) {
    if (auto* o = std::get_if<ObjectRef>(&v)) {
      m = *o;
      return true;
    }
    return false;
  }
};
// A component reference reads as the object that carries the component.
Value component_ref_value(Component* c);
template <class T>
struct FieldCodec<Ref<T>> {
  static constexpr bool supported = true;
  static Value get(const Ref<T>& v) { return component_ref_value(v.get()); }
  static bool set(Ref<T>&, const Value&) { return false; }
};

template <class T>
struct ArgOf {
  static constexpr ArgKind kind = ArgKind::None;
};
template <>
struct ArgOf<bool> {
  static constexpr ArgKind kind = ArgKind::Bool;
};
template <>
struct ArgOf<int32_t> {
  static constexpr ArgKind kind = ArgKind::Int;
};
template <>
struct ArgOf<float> {
  static constexpr ArgKind kind = ArgKind::Float;
};
template <>
struct ArgOf<std::string> {
  static constexpr ArgKind kind = ArgKind::Text;
};
template <>
struct ArgOf<ObjectRef> {
  static constexpr ArgKind kind = ArgKind::Object;
};

template <class A>
A arg_cast(const Value& v) {
  if constexpr (std::is_same_v<A, std::string>) {
    return value_as_text(v).value_or(std::string());
  } else if constexpr (std::is_same_v<A, ObjectRef>) {
    auto* o = std::get_if<ObjectRef>(&v);
    return o ? *o : ObjectRef{};
  } else if constexpr (std::is_same_v<A, float>) {
    return value_as_float(v).value_or(0.0f);
  } else if constexpr (std::is_same_v<A, int32_t>) {
    return value_as_int(v).value_or(0);
  } else {
    return value_as_bool(v).value_or(false);
  }
}

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

}  // namespace detail

// Filled by a component type's `static void describe(TypeBuilder<T>&)`.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(std::string name) { info_.name = std::move(name); }

  // A public operation with no argument.
  TypeBuilder& op(std::string name, void (T::*fn)()) {
    info_.operations[std::move(name)] = {ArgKind::None,
                                         [fn](Component& c, const Value&) { (cast(c).*fn)(); }};
    return *this;
  }
  // A public operation with one argument (bool, int32_t, float, std::string or ObjectRef).
  template <class A>
  TypeBuilder& op(std::string name, void (T::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    static_assert(detail::ArgOf<Arg>::kind != ArgKind::None, "unsupported operation argument");
    info_.operations[std::move(name)] = {
        ArgKind(detail::ArgOf<Arg>::kind),
        [fn](Component& c, const Value& v) { (cast(c).*fn)(detail::arg_cast<Arg>(v)); }};
    return *this;
  }
  // A field the scene configures and the scenario driver reads.
  template <class M>
  TypeBuilder& field(std::string name, M T::*member) {
    Field f;
    if constexpr (detail::IsVector<M>::value) {
      using E = typename M::value_type;
      f.get = [member](Component& c) -> Value {
        return static_cast<int32_t>((cast(c).*member).size());
      };
      f.set = [](Component&, const Value&) { return false; };
      f.at = [member](Component& c, size_t i) -> Value {
        auto& vec = cast(c).*member;
        if (i >= vec.size()) return Value{};
        if constexpr (detail::FieldCodec<E>::supported) {
          return detail::FieldCodec<E>::get(vec[i]);
        } else {
          return Value{};
        }
      };
    } else if constexpr (detail::FieldCodec<M>::supported) {
      f.get = [member](Component& c) -> Value {
        return detail::FieldCodec<M>::get(cast(c).*member);
      };
      f.set = [member](Component& c, const Value& v) {
        return detail::FieldCodec<M>::set(cast(c).*member, v);
      };
    } else {
      // Records, vectors, templates: visible by name, not printable.
      f.get = [](Component&) -> Value { return Value{}; };
      f.set = [](Component&, const Value&) { return false; };
    }
    info_.fields[std::move(name)] = std::move(f);
    return *this;
  }
  // A computed field (read through a getter, optionally written through a setter).
  TypeBuilder& property(std::string name, std::function<Value(T&)> get,
                        std::function<bool(T&, const Value&)> set = {}) {
    Field f;
    f.get = [get](Component& c) { return get(cast(c)); };
    f.set = [set](Component& c, const Value& v) { return set ? set(cast(c), v) : false; };
    info_.fields[std::move(name)] = std::move(f);
    return *this;
  }
  // A routine that can be started and stopped by name.
  TypeBuilder& routine(std::string name, Routine (T::*fn)()) {
    info_.routines[std::move(name)] = [fn](Component& c) { return (cast(c).*fn)(); };
    return *this;
  }
  // Copies the operations, fields and routines of a base component type.
  void inherit(const TypeInfo& base) {
    for (auto& [k, v] : base.operations) info_.operations.emplace(k, v);
    for (auto& [k, v] : base.fields) info_.fields.emplace(k, v);
    for (auto& [k, v] : base.routines) info_.routines.emplace(k, v);
  }

  TypeInfo take() { return std::move(info_); }

 private:
  static T& cast(Component& c) { return static_cast<T&>(c); }
  TypeInfo info_;
};

}  // namespace rr
