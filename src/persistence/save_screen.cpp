#include "persistence/save_screen.h"

#include <filesystem>
#include <system_error>

#include "actions/actions.h"
#include "base/file_io.h"
#include "data/format.h"
#include "data/world.h"
#include "persistence/saved_game.h"
#include "platform/application.h"
#include "platform/dialogs.h"

namespace dm {

std::string SaveFolder(const World& w) {
    // Saved games are the player's files: always below the writable folder, even where the game
    // directory beside the program carries a SAVE folder of its own.
    std::string folder = App().Paths().ForWriting(kSaveFolderGamePath);
    std::error_code failed;
    if (!folder.empty()) std::filesystem::create_directories(folder, failed);
    if (folder.empty() || failed) folder = w.AppDir + std::string(kSaveFolderGamePath);
    return folder;
}

namespace {

// Both dialogs list the SAVE folder newest first, the names as they are typed: the game appends
// ".sav" itself, so a name taken from the list replaces that file instead of writing
// "name.sav.sav" beside it.
FileDialogOptions SaveFolderDialog(const World& w, const char* title) {
    FileDialogOptions options;
    options.Title = title;
    options.Folder = SaveFolder(w);
    options.Extension = ".sav";
    options.HideExtension = true;
    options.NewestFirst = true;
    return options;
}

}  // namespace

bool ShowSaveGameScreen(World& w) {
    FileDialogOptions options = SaveFolderDialog(w, "Save Game");
    options.FileName = ProposedSaveName(w.gs);
    options.Accept = [](const ChosenFile& chosen) {
        const std::string target = SaveFilePath(chosen.Path());
        std::error_code ec;
        if (!std::filesystem::exists(target, ec)) return true;
        std::string name(FileNameOf(target));
        name.resize(name.size() - 4);  // without ".sav"
        return MessageBox("Replace the saved game " + name + "?", "Save Game", MsgButtons::YesNo,
                          MsgIcon::Question) == mrYes;
    };
    const auto chosen = SaveFileDialog(options);
    if (!chosen) return false;
    const FileResult saved = act::Save(w, SaveFilePath(chosen->Path()));
    if (!saved) {
        MessageBox(saved.message, "Save Game", MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    App().ShowNote(kGameSavedNote);
    return true;
}

std::optional<std::string> ChooseSavedGame(const World& w) {
    // The game saved last is the one a player means most often: the autosave after a day, or the
    // save just made.
    FileDialogOptions options = SaveFolderDialog(w, "Load Game");
    options.Details = {{"Mission", 150}, {"Day and time", 100}, {"Cash", 100, true}};
    options.Describe = [&w](const std::string& path) -> std::vector<std::string> {
        const SavedGameSummary s = SummarizeSavedGame(w, path);
        if (!s.ok) return {"(not a saved game)"};
        return {s.missionName, "Day " + std::to_string(s.day) + "  " + FormatClock(s.hour, s.minute),
                FormatMoney(s.cash)};
    };
    const auto chosen = OpenFileDialog(options);
    if (!chosen) return std::nullopt;
    return chosen->Path();
}

}  // namespace dm
