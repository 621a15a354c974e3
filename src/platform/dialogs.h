// Dialogs drawn on the canvas, each shown modally over the current forms: a message box with OK or
// Yes/No and an icon, and open/save file dialogs kept to one folder and one extension with a name
// field. Enter confirms, Esc cancels.
#pragma once

#include <functional>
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

struct ChosenFile {
    std::string Folder;  // the real folder
    std::string Name;    // as chosen or typed, without any folder part
    std::string Path() const { return Folder + "/" + Name; }
};

struct FileColumn {
    std::string Title;
    int Width = 80;
    bool RightAligned = false;
};

struct FileDialogOptions {
    std::string Title;
    std::string Folder;              // a game path (AppDir + "\SAVE") or a real folder
    std::string Extension = ".sav";  // files listed; matched without regard to case
    std::string FileName;            // proposed name (save dialog)
    // The list shows the names without the extension, and choosing one puts it so in the field.
    bool HideExtension = false;
    // Newest first (by the time of the last change) instead of by name.
    bool NewestFirst = false;
    // Columns after the name, and their cells for a file of the folder (full path).
    std::vector<FileColumn> Details;
    std::function<std::vector<std::string>(const std::string& path)> Describe;
    // Asked when a name is chosen: false keeps the dialog open (a "Replace ...?" answered No).
    std::function<bool(const ChosenFile&)> Accept;
};

// nullopt when cancelled. The open dialog returns only an existing file of the folder; a typed
// name with a folder part is refused with a message, so the choice stays in the one folder. The
// list takes the arrow keys, Page Up/Down, Home and End (in the open dialog it has the focus; in the
// save dialog the name field has it, and the arrows and pages still move the list).
std::optional<ChosenFile> OpenFileDialog(const FileDialogOptions& options);
std::optional<ChosenFile> SaveFileDialog(const FileDialogOptions& options);

// The files of a folder with this extension, sorted without regard to case (or newest first, then
// by name).
std::vector<std::string> ListFiles(const std::string& folder, std::string_view extension,
                                   bool newestFirst = false);

}  // namespace dm
