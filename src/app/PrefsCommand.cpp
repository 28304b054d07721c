/*
 * Runs one `prefs` subcommand against the preferences store of a data folder. The words are
 * checked first, from the subcommand's name to its operand count and its value, and only then is
 * the store opened, changed and committed. Results go to `out` and complaints to `err`, and the
 * exit code tells a mistake in the words from a store that could not be used.
 */
#include "app/PrefsCommand.h"

#include "app/PrefValueText.h"

#include <optional>
#include <string_view>

#include "platform/prefs/PrefsStore.h"

namespace {

constexpr int kOk = 0;
constexpr int kStoreUnusable = 1;
constexpr int kUsage = 2;

constexpr const char* kUsageText =
    "usage: pawruins prefs list\n"
    "       pawruins prefs get KEY\n"
    "       pawruins prefs set KEY INTEGER\n"
    "       pawruins prefs set-float KEY NUMBER\n"
    "       pawruins prefs reset\n";

std::optional<int> parseInt(const std::string& text, std::ostream& err) {
    std::string why;
    const auto value = parsePrefInt(text, why);
    if (!value) err << "pawruins prefs set: " << why << "\n";
    return value;
}

std::optional<float> parseFloat(const std::string& text, std::ostream& err) {
    std::string why;
    const auto value = parsePrefFloat(text, why);
    if (!value) err << "pawruins prefs set-float: " << why << "\n";
    return value;
}

int usage(std::ostream& err, const std::string& problem) {
    err << "pawruins prefs: " << problem << "\n" << kUsageText;
    return kUsage;
}

// How many words each subcommand takes after its name.
std::optional<std::size_t> operandCount(std::string_view command) {
    // Zero operands is a known answer; an empty optional means that the subcommand does not exist.
    if (command == "list" || command == "reset") return 0;
    if (command == "get") return 1;
    if (command == "set" || command == "set-float") return 2;
    return std::nullopt;
}

void printEntry(const engine::PrefEntry& entry, std::ostream& out) {
    out << entry.key << '=' << entry.valueText() << (entry.type == engine::PrefType::Float ? " (float)" : "") << '\n';
}

// Returns a copy of the entry, so the result does not depend on the list it was found in.
std::optional<engine::PrefEntry> findEntry(const engine::PrefsStore& store, const std::string& key) {
    for (auto& entry : store.list()) {
        if (entry.key == key) return entry;
    }
    return std::nullopt;
}

}  // namespace

int runPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                    std::ostream& err) {
    if (args.empty()) return usage(err, "missing a subcommand");
    const std::string& command = args[0];
    const auto expected = operandCount(command);
    if (!expected) return usage(err, "unknown subcommand \"" + command + "\"");
    // The subtraction cannot wrap, since an empty `args` has already returned. From here on
    // args[1] and args[2] exist for the subcommands that read them.
    if (args.size() - 1 != *expected) {
        return usage(err, "\"" + command + "\" takes " + std::to_string(*expected) + " argument(s), got " +
                              std::to_string(args.size() - 1));
    }

    // Values are checked before the store is opened, so a typo changes nothing on disk.
    std::optional<int> intValue;
    std::optional<float> floatValue;
    // The value is assigned inside the condition, so the branches below may dereference it without
    // another test. The parser has already written its complaint, and the usage text is not
    // repeated.
    if (command == "set" && !(intValue = parseInt(args[2], err))) return kUsage;
    if (command == "set-float" && !(floatValue = parseFloat(args[2], err))) return kUsage;

    auto store = engine::PrefsStore::open(dataDir, [&err](const std::string& line) { err << line << '\n'; });
    if (!store->isPersistent()) {
        err << "pawruins prefs: no preferences store could be used in " << dataDir.string() << '\n';
        return kStoreUnusable;
    }
    // Refusing here keeps a change from being printed as made when it could not be written; the
    // two reading subcommands go on.
    if (store->isReadOnly() && command != "list" && command != "get") {
        err << "pawruins prefs: the change could not be saved in " << dataDir.string()
            << ": the saved preferences can be read but not written there now\n";
        return kStoreUnusable;
    }

    if (command == "list") {
        for (const auto& entry : store->list()) printEntry(entry, out);
    } else if (command == "get") {
        // A missing key prints 0, which is what the game reads for it.
        const auto entry = findEntry(*store, args[1]);
        out << (entry ? entry->valueText() : engine::formatPrefValue(0)) << '\n';
    } else if (command == "set") {
        store->setInt(args[1], *intValue);
        // Printing the entry as read back from the store shows the value and type it now holds,
        // not the text that was typed.
        printEntry(*findEntry(*store, args[1]), out);
    } else if (command == "set-float") {
        store->setFloat(args[1], *floatValue);
        printEntry(*findEntry(*store, args[1]), out);
    } else {  // reset
        // The count has to be taken before the reset empties the list.
        const std::size_t count = store->list().size();
        store->reset();
        out << "removed all " << count << " saved preferences; the game starts from defaults\n";
    }
    store->commit();
    // The entry may already have been printed by now, so the exit code is what tells a script
    // whether the change was saved.
    if (store->hasUnsavedChanges()) {
        err << "pawruins prefs: the change could not be saved in " << dataDir.string() << '\n';
        return kStoreUnusable;
    }
    return kOk;
}
