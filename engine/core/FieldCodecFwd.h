#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace engine {

class FieldReadContext;
class CloneMap;

// Reads, writes and copies one field type (defined in engine/core/FieldCodec.h). A module that
// gives one of its own types a data form declares the specialisation next to the type, so that
// every file that registers a field of that type sees it; only its member declarations may name
// nlohmann::json, and the bodies that touch JSON go into the module's .cpp.
template <class V, class Enable = void>
struct FieldCodec;

// Reference fields; defined in engine/core/RefFieldCodec.h, which the field registry includes.
template <class T>
class Ref;
template <class T>
struct FieldCodec<Ref<T>>;
template <class T>
struct FieldCodec<std::vector<Ref<T>>>;

}  // namespace engine
