// Dialogs drawn on the canvas, each shown modally over the current forms: a message box with OK or
// Yes/No and an icon, and open/save file dialogs kept to one folder and one extension with a name
// field. Enter confirms, Esc cancels.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dm {

enum class MsgIcon { None, Information, Warning, Error, Exclamation, Question };
enum class MsgButtons { Ok, YesNo };

// Returns mrOk, or mrYes / mrNo (Esc answers No). Text and caption are Windows-1252; '\r' breaks lines.
// Without a caption the box carries the application's title.
int MessageBox(std::string_view text, std::string_view caption = "", MsgButtons buttons = MsgButtons::Ok,
               MsgIcon icon = MsgIcon::None);
inline void ShowMessage(std::string_view text) {
    MessageBox(text);
}

struct FileDialogOptions {
    std::string Title;
    std::string Folder;              // a game path (AppDir + "\SAVE") or a real folder
    std::string Extension = ".sav";  // files listed; matched without regard to case
    std::string FileName;            // proposed name (save dialog)
};

struct ChosenFile {
    std::string Folder;  // the real folder
    std::string Name;    // as chosen or typed, without any folder part
    std::string Path() const { return Folder + "/" + Name; }
};

// nullopt when cancelled. The open dialog returns only an existing file of the folder; a typed
// name with a folder part is refused with a message, so the choice stays in the one folder.
std::optional<ChosenFile> OpenFileDialog(const FileDialogOptions& options);
std::optional<ChosenFile> SaveFileDialog(const FileDialogOptions& options);

// The files of a folder with this extension, sorted without regard to case.
std::vector<std::string> ListFiles(const std::string& folder, std::string_view extension);

}  // namespace dm
