// JSON form of the engine's parameter state: a one-line object, one member per parameter in index
// order, each value written so that it reads back as the same double.
#include <json.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gen_exported.h"
#include "genlib.h"

namespace {

// Shortest of %.15g, %.16g and %.17g that reads back as the same double, always with a fraction
// or exponent so the parser sees a double. JSON has no NaN or infinity: those are written as null,
// which the reader ignores.
int FormatDouble(double value, char* text, size_t size) {
  if (!std::isfinite(value)) return std::snprintf(text, size, "null");
  char candidate[40];
  for (int digits = 15; digits <= 17; ++digits) {
    std::snprintf(candidate, sizeof candidate, "%.*g", digits, value);
    if (std::strtod(candidate, nullptr) == value) break;
  }
  const bool looksIntegral = std::strpbrk(candidate, ".eEn") == nullptr;
  return std::snprintf(text, size, "%s%s", candidate, looksIntegral ? ".0" : "");
}

// Writes the serialisation into text (when not null) and returns its length without terminator.
size_t Serialise(const GenlibJsonObject& object, char* text) {
  size_t length = 0;
  auto put = [&](const char* piece) {
    const size_t n = std::strlen(piece);
    if (text) std::memcpy(text + length, piece, n);
    length += n;
  };
  put("{");
  for (int i = 0; i < object.NumMembers; ++i) {
    char number[48];
    FormatDouble(object.Members[i].Value, number, sizeof number);
    if (i > 0) put(", ");
    // Parameter names are fixed identifiers: nothing in them needs escaping.
    put("\"");
    put(object.Members[i].Name);
    put("\": ");
    put(number);
  }
  put("}");
  if (text) text[length] = '\0';
  return length;
}

void* json_custom_alloc(size_t size, int zero, void*) {
  void* block = std::malloc(size);
  if (zero && size > 0 && block) std::memset(block, 0, size);
  return block;
}

void json_custom_free(void* block, void*) { std::free(block); }

bool IsNumber(const json_value* value) {
  return value && (value->type == json_integer || value->type == json_double);
}

double NumberOf(const json_value* value) {
  return value->type == json_integer ? static_cast<double>(value->u.integer) : value->u.dbl;
}

// Numbers whose exponent overflows (such as 0e999 or 1e400) parse to NaN or infinity, which the
// writer never produces: they are skipped like null.
void ApplyMember(CommonState* state, const json_object_entry& member, genlib_value_writer writer) {
  if (!member.name || !IsNumber(member.value)) return;
  const double value = NumberOf(member.value);
  if (!std::isfinite(value)) return;
  for (int i = 0; i < state->NumParams; ++i)
    if (std::strcmp(member.name, state->Params[i].Name) == 0) writer(state, i, value, nullptr);
}

}  // namespace

void genlib_build_json(CommonState* state, GenlibJsonObject** result, genlib_value_reader reader) {
  *result = nullptr;
  if (!state) return;
  auto* object = static_cast<GenlibJsonObject*>(sysmem_newptrclear(sizeof(GenlibJsonObject)));
  const long membersBytes = static_cast<long>(sizeof(GenlibJsonMember)) * state->NumParams;
  GenlibJsonMember* members = static_cast<GenlibJsonMember*>(sysmem_newptrclear(membersBytes));
  if (!object || (!members && state->NumParams > 0)) {
    sysmem_freeptr(object);
    sysmem_freeptr(members);
    return;
  }
  for (int i = 0; i < state->NumParams; ++i) {
    members[i].Name = state->Params[i].Name;
    members[i].Value = 0.0;
    reader(state, i, &members[i].Value);
  }
  object->NumMembers = state->NumParams;
  object->Members = members;
  *result = object;
}

void genlib_json_free(GenlibJsonObject* object) {
  if (!object) return;
  sysmem_freeptr(object->Members);
  sysmem_freeptr(object);
}

size_t genlib_getstatesize(CommonState* state, genlib_value_reader reader) {
  GenlibJsonObject* object = nullptr;
  genlib_build_json(state, &object, reader);
  if (!object) return 0;
  const size_t size = Serialise(*object, nullptr) + 1;
  genlib_json_free(object);
  return size;
}

short genlib_getstate(CommonState* state, char* buffer, genlib_value_reader reader) {
  GenlibJsonObject* object = nullptr;
  genlib_build_json(state, &object, reader);
  if (!object) return 1;
  Serialise(*object, buffer);
  genlib_json_free(object);
  return 0;
}

short genlib_setstate(CommonState* state, const char* text, genlib_value_writer writer) {
  if (!state || !text) return 1;
  json_settings settings;
  std::memset(&settings, 0, sizeof settings);
  settings.mem_alloc = json_custom_alloc;
  settings.mem_free = json_custom_free;
  char error[json_error_max];
  json_value* root = json_parse_ex(&settings, text, std::strlen(text), error);
  if (!root) return 1;
  if (root->type == json_object)
    for (unsigned int i = 0; i < root->u.object.length; ++i)
      ApplyMember(state, root->u.object.values[i], writer);
  json_value_free_ex(&settings, root);
  return 0;
}
