/*
 * Parses JSON text and checks its members, wording failures so that they name a place. Text goes
 * through the DOM parser first; only when that refuses a value for a reason other than syntax does
 * a second, event-driven pass run to rebuild the pointer. The member and argument checks work on
 * the parsed result.
 */
#include "platform/core/JsonChecks.h"

#include <algorithm>
#include <vector>

#include "platform/core/JsonNumbers.h"

namespace engine {

namespace {

// Follows where the parser is, so a number the DOM parser refuses (1e400) can be named by its
// pointer: the library's own error for it carries no position.
class PointerTracker : public nlohmann::json_sax<Json> {
 public:
  std::string failedAt;

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  bool start_object(std::size_t) override { return open(false); }
  bool key(string_t& k) override {
    frames_.back().key = k;
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(true); }
  bool end_array() override { return close(); }
  // For {"a": [1, 1e400]} the frames are an object with key "a" and an array whose index is 0
  // after the 1, so the result is "/a/1". Outer arrays already counted the container being read,
  // so only the last frame needs the extra one.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    // The refused value was not counted yet: its index is one past the array's last.
    std::string ptr;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
      const Frame& f = frames_[i];
      const bool last = i + 1 == frames_.size();
      ptr += '/';
      ptr += f.array ? std::to_string(last ? f.index + 1 : f.index) : pointerToken(f.key);
    }
    failedAt = ptr.empty() ? "/" : ptr;
    return false;
  }

 private:
  struct Frame {
    bool array = false;
    long index = -1;
    std::string key;
  };
  std::vector<Frame> frames_;

  bool value() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    return true;
  }
  bool open(bool array) {
    // The container is itself an element of its parent, so it is counted there before its own
    // frame becomes the back one.
    value();
    frames_.push_back({array, -1, {}});
    return true;
  }
  bool close() {
    frames_.pop_back();
    return true;
  }
};

// The library's message without its "[json.exception.parse_error.101] " tag.
std::string untagged(const std::string& what) {
  const auto at = what.find("] ");
  return at == std::string::npos ? what : what.substr(at + 2);
}

}  // namespace

bool parseJsonText(const std::string& text, Json& out, std::string& error) {
  try {
    // The flags ask for exceptions and for comments to be skipped. A throw comes before the
    // assignment, so `out` keeps its old value on failure.
    out = Json::parse(text, nullptr, true, true);
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    error = untagged(e.what());
  } catch (const nlohmann::json::exception& e) {
    // out_of_range 406: a number past a double. Parse again to find which one.
    PointerTracker where;
    // Same strictness and comment handling as the first parse, so this one stops at the same
    // value. The result is ignored because the refusal is expected.
    Json::sax_parse(text, &where, nlohmann::json::input_format_t::json, true, true);
    error = (where.failedAt.empty() ? std::string("/") : where.failedAt) + ": " + untagged(e.what()) +
            "; expected a number within the range of a double";
  }
  return false;
}

// One pass over the original characters, so an escape's own "~" is not escaped again: "a/b~" gives
// "a~1b~0".
std::string pointerToken(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

bool onlyKnownKeys(const Json& j, std::initializer_list<const char*> known, const std::string& ptr, const JsonReport& report,
                   const std::string& what) {
  bool ok = true;
  // `j` should be an object, as key() throws on array elements. The loop goes on after a bad
  // member so that one call reports them all.
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; })) continue;
    std::string list;
    for (auto* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
    report(ptr + "/" + pointerToken(it.key()), "unknown " + what + "; known: " + list);
    ok = false;
  }
  return ok;
}

bool readOpArg(const Json& v, OpArg& arg) {
  if (v.is_boolean()) {
    arg = OpArg::ofBool(v.get<bool>());
  } else if (v.is_number_integer()) {
    const auto i = jsonInt(v);
    if (!i) return false;
    arg = OpArg::ofInt(*i);
  } else if (v.is_number()) {
    const auto f = jsonFloat(v);
    if (!f) return false;
    arg = OpArg::ofFloat(*f);
  } else if (v.is_string()) {
    arg = OpArg::ofString(v.get<std::string>());
  } else {
    return false;
  }
  return true;
}

}  // namespace engine
