#include "persistence/save_screen.h"

#include <string>

#include "data/world.h"
#include "persistence/saved_game.h"
#include "platform/dialogs.h"

namespace dm {

bool ShowSaveGameScreen(World& w) {
    FileDialogOptions options;
    options.Title = "Save Game";
    options.Folder = w.AppDir + std::string(kSaveFolderGamePath);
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
