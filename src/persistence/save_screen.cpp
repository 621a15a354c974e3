#include "persistence/save_screen.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "data/world.h"
#include "persistence/file_io.h"
#include "persistence/saved_game.h"
#include "platform/application.h"
#include "platform/dialogs.h"

namespace dm {

bool ShowSaveGameScreen(World& w) {
    FileDialogOptions options;
    options.Title = "Save Game";
    // Saved games are the player's files: always below the writable folder, even where the game
    // directory beside the program carries a SAVE folder of its own.
    options.Folder = App().Paths().ForWriting(kSaveFolderGamePath);
    std::error_code failed;
    if (!options.Folder.empty()) std::filesystem::create_directories(options.Folder, failed);
    if (options.Folder.empty() || failed) options.Folder = w.AppDir + std::string(kSaveFolderGamePath);
    options.Extension = ".sav";
    options.FileName = ProposedSaveName(w.gs);
    const auto chosen = SaveFileDialog(options);
    if (!chosen) return false;
    const FileResult saved = SaveGame(w, SaveFilePath(chosen->Path()));
    if (!saved) {
        MessageBox(saved.message, "Save Game", MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    return true;
}

}  // namespace dm
