/*
 * Asks the device to write a problem report and turns the reply into a message for the player. The
 * answer string has two meanings, told apart by the returned flag: the report's path on success,
 * the reason on failure.
 */
#include "frontend/ReportProblem.h"

#include <cstdlib>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

// The folder as the player knows it: the home folder as ~.
std::string shownFolder(const std::filesystem::path& folder) {
  std::string text = folder.string();
  const char* home = std::getenv("HOME");
  // rfind() with position 0 matches only at the start of the path: with HOME as /home/user,
  // /home/user/data is shown as ~/data and /srv/data stays as it is. An empty HOME is ruled out
  // first because it would match any path.
  if (home && *home && text.rfind(home, 0) == 0) text = "~" + text.substr(std::string(home).size());
  return text;
}

}  // namespace

void ReportProblem::describe(engine::TypeInfo<ReportProblem>& t) {
  t.field("Answer", &ReportProblem::Answer).op("Report", &ReportProblem::Report);
}

void ReportProblem::onEnable() {
  if (auto* text = Answer.get()) text->setText("");
}

void ReportProblem::Report() {
  std::string answer;
  const bool written = engine().device().writeProblemReport(answer);
  std::string shown;
  if (written) {
    const std::filesystem::path file(answer);
    shown = "Report saved as " + file.filename().string() + "\nin " + shownFolder(file.parent_path());
  } else {
    shown = "No report: " + answer;
    engine::logWarning("ReportProblem: " + answer);
  }
  if (auto* text = Answer.get()) {
    text->setText(shown);
  } else {
    engine::logWarning("ReportProblem on " + object().path() + ": no Answer text to show \"" + shown + "\"");
  }
}
