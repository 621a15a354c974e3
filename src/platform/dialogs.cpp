/*
 * Builds the message box and the open and save dialogs as modal forms, and lists the files they
 * offer. The public functions create a form on the stack and run ShowModal; the form ends once its
 * ModalResult is set by a button, by a key or by a confirmed file name. Both forms compute their
 * layout once in the constructor and paint the frame, title and texts themselves, while the
 * controls are members. The file form fills its grid from ListFiles, mirrors the chosen row in the
 * name field and takes the answer from that field alone.
 */
#include "platform/dialogs.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/grid.h"

namespace dm {
namespace {

// Both forms add this to the vertical positions in their layout and in their painting, so the two
// stay in step.
constexpr int kTitleHeight = 20;

// Works from the outside in, each step painting over the last: grey face, black outline, raised
// bevel, then the title bar 3 pixels in. The fill must be first or it would wipe out the rest.
void DrawFrame(Form& f, std::string_view caption) {
    Canvas& c = f.Canvas;
    Rect r(0, 0, f.Width, f.Height);
    c.Brush.Color = clBtnFace;
    c.FillRect(r);
    c.Pen.Color = clBlack;
    // A clear brush makes Rectangle draw just the outline and leave the face as it is.
    c.Brush.Clear = true;
    c.Rectangle(r);
    c.Brush.Clear = false;
    DrawBevel(c, Rect(1, 1, f.Width - 1, f.Height - 1), true);
    c.Brush.Color = clNavy;
    c.FillRect(Rect(3, 3, f.Width - 3, 3 + kTitleHeight));
    c.Font = MakeFont(8, clWhite, true);
    c.Brush.Clear = true;
    c.TextOut(8, 3 + (kTitleHeight - c.TextHeight()) / 2, caption);
    c.Brush.Clear = false;
}

void DrawIcon(Canvas& c, int x, int y, MsgIcon icon) {
    c.Pen.Width = 1;
    c.Brush.Clear = false;
    switch (icon) {
        case MsgIcon::None:
            return;
        case MsgIcon::Information:
        case MsgIcon::Question:
            c.Pen.Color = clBlack;
            c.Brush.Color = icon == MsgIcon::Information ? clBlue : clTeal;
            c.Ellipse(x, y, x + 32, y + 32);
            c.Font = MakeFont(16, clWhite, true, "Times");
            c.Brush.Clear = true;
            c.TextOut(x + (32 - c.TextWidth(icon == MsgIcon::Information ? "i" : "?")) / 2, y + 3,
                      icon == MsgIcon::Information ? "i" : "?");
            break;
        case MsgIcon::Error:
            c.Pen.Color = clMaroon;
            c.Brush.Color = clRed;
            c.Ellipse(x, y, x + 32, y + 32);
            c.Pen.Color = clWhite;
            c.Pen.Width = 3;
            c.MoveTo(x + 10, y + 10);
            c.LineTo(x + 22, y + 22);
            c.MoveTo(x + 22, y + 10);
            c.LineTo(x + 10, y + 22);
            // The pen width stays on the canvas, so the thick cross must not leak into later
            // lines.
            c.Pen.Width = 1;
            break;
        case MsgIcon::Warning:
        case MsgIcon::Exclamation: {
            Point tri[3] = {{x + 16, y + 1}, {x + 31, y + 30}, {x + 1, y + 30}};
            c.Pen.Color = clBlack;
            c.Brush.Color = icon == MsgIcon::Warning ? clYellow : RGB(255, 160, 0);
            c.Polygon(tri, 3);
            c.Font = MakeFont(14, clBlack, true);
            c.Brush.Clear = true;
            c.TextOut(x + (32 - c.TextWidth("!")) / 2, y + 8, "!");
            break;
        }
    }
    c.Brush.Clear = false;
}

class MessageForm : public Form {
public:
    // The text is wrapped first, because the form's size and the places of the buttons follow from
    // it.
    MessageForm(std::string_view text, std::string_view caption, MsgButtons buttons, MsgIcon icon)
        : text_(text), caption_(caption.empty() ? App().Title() : std::string(caption)), icon_(icon) {
        Name = "MessageBox";
        SystemDialog = true;
        // A scratch canvas just for measuring, as the form has no size yet. Its font must be the
        // one Draw uses, or the lines wouldn't fit the computed width.
        dm::Canvas measure(1, 1);
        measure.Font = MakeFont(8);
        lines_ = WrapText(measure, text_, 460);
        int textW = 0;
        for (const auto& l : lines_) textW = std::max(textW, measure.TextWidth(l));
        lineH_ = measure.TextHeight();
        // With an icon the text starts at 60: a 16 pixel margin, the 32 pixel icon and a 12 pixel
        // gap.
        textLeft_ = icon == MsgIcon::None ? 16 : 60;
        int textH = int(lines_.size()) * lineH_;
        int buttonsW = buttons == MsgButtons::Ok ? 75 : 75 * 2 + 8;
        // The wider of text and buttons decides. Text of 200 pixels beside an icon needs 60 + 200
        // + 20 = 280; text of 50 needs 130 and is raised to the minimum of 220.
        Width = std::clamp(std::max(textLeft_ + textW + 20, buttonsW + 40), 220, 780);
        // Title, margin, text or icon (whichever is taller), gap, button and bottom margin. Two 13
        // pixel lines beside an icon count as 32, so the height is 123.
        Height = kTitleHeight + 16 + std::max(textH, icon == MsgIcon::None ? 0 : 32) + 16 + 25 + 14;
        CenterOnScreen();
        int by = Height - 25 - 12;
        // The first button serves as OK or as Yes, so its caption and result must change together.
        yes_.Caption = buttons == MsgButtons::Ok ? "OK" : "Yes";
        yes_.ModalResult = buttons == MsgButtons::Ok ? mrOk : mrYes;
        yes_.Default = true;
        no_.Visible = buttons == MsgButtons::YesNo;
        no_.Caption = "No";
        no_.ModalResult = mrNo;
        no_.Cancel = true;
        int x = (Width - buttonsW) / 2;
        yes_.SetBounds(x, by, 75, 25);
        no_.SetBounds(x + 83, by, 75, 25);
        OnPaint = [this] { Draw(); };
        OnKeyDown = [this, buttons](Key k) {
            // Esc answers OK on a box with a single button and No on a question, so callers get a
            // definite result either way.
            if (k == Key::Escape) ModalResult = buttons == MsgButtons::Ok ? mrOk : mrNo;
        };
    }

private:
    void Draw() {
        DrawFrame(*this, caption_);
        DrawIcon(Canvas, 16, kTitleHeight + 16, icon_);
        Canvas.Font = MakeFont(8);
        Canvas.Brush.Clear = true;
        int y = kTitleHeight + 16;
        // Text shorter than the icon is centred beside it: one 13 pixel line moves down by 9.
        if (icon_ != MsgIcon::None && int(lines_.size()) * lineH_ < 32)
            y += (32 - int(lines_.size()) * lineH_) / 2;
        for (std::size_t i = 0; i < lines_.size(); ++i)
            Canvas.TextOut(textLeft_, y + int(i) * lineH_, lines_[i]);
        Canvas.Brush.Clear = false;
    }

    std::string text_, caption_;
    MsgIcon icon_;
    std::vector<std::string> lines_;
    int lineH_ = 16, textLeft_ = 16;
    Button yes_{*this};
    Button no_{*this};
};

// Ignores case. The name must be longer than the extension, so a file called just ".txt" doesn't
// count for ".txt"; that test also keeps the pointer inside the name.
bool HasExtension(const std::string& name, std::string_view ext) {
    return name.size() > ext.size() &&
           ::strcasecmp(name.c_str() + name.size() - ext.size(), std::string(ext).c_str()) == 0;
}

// False for folders and for paths that don't exist or can't be examined; a symbolic link is judged
// by its target.
bool IsFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

class FileForm : public Form {
public:
    FileForm(const FileDialogOptions& o, bool saving) : options_(o), saving_(saving) {
        Name = saving ? "SaveDialog" : "OpenDialog";
        SystemDialog = true;
        int detailsWidth = 0;
        for (const FileColumn& d : o.Details) detailsWidth += d.Width;
        // Detail columns widen the form by their total less 150, which the name column gives up.
        // Details of 200 make it 510 wide and leave 510 - 24 - 20 - 200 = 266 for the names.
        Width = std::min(780, 460 + detailsWidth - (detailsWidth > 0 ? 150 : 0));
        Height = 340;
        CenterOnScreen();
        folder_ = App().Paths().Folder(o.Folder);
        // The order here is the order of the rows. Row 0 of the grid is the title, so files_[n]
        // stands in row n + 1.
        files_ = ListFiles(folder_, o.Extension, o.NewestFirst);
        list_.SetBounds(12, kTitleHeight + 30, Width - 24, 200);
        list_.Columns.assign(1, GridColumn("Name", Width - 24 - 20 - detailsWidth));
        for (const FileColumn& d : o.Details)
            list_.Columns.emplace_back(d.Title, d.Width, dm::Font{}, clWhite,
                                       d.RightAligned ? Alignment::Right : Alignment::Left);
        for (GridColumn& column : list_.Columns) {
            column.Font = MakeFont(8);
            column.TitleFont = MakeFont(8, clBlack, true);
        }
        list_.RowHeight = 17;
        for (const auto& f : files_) {
            std::vector<std::string> row = {Shown(f)};
            if (o.Describe) {
                std::vector<std::string> more = o.Describe(folder_ + "/" + f);
                // Describe may return too few or too many texts; padding or cutting keeps each row
                // in line with its columns.
                more.resize(o.Details.size());
                row.insert(row.end(), more.begin(), more.end());
            }
            row.resize(list_.Columns.size());
            list_.AddRow(std::move(row));
        }
        list_.OnSelectCell = [this](int, int row) {
            name_.Text = list_.Cell(0, row);
            name_.SelStart = -1;
            return true;
        };
        list_.OnClick = [this] {
            // A second click on the chosen file confirms it.
            std::uint64_t now = App().Ticks();
            if (list_.Row() == lastRow_ && now - lastClick_ < 500) Confirm();
            lastRow_ = list_.Row();
            lastClick_ = now;
        };
        nameLabel_.Caption = "File name:";
        nameLabel_.Font = MakeFont(8);
        nameLabel_.SetBounds(12, Height - 72, 70, 16);
        name_.SetBounds(84, Height - 75, Width - 96, 21);
        name_.Font = MakeFont(8);
        name_.MaxLength = 120;
        name_.Text = o.FileName;
        // Row 0, the title, stands for no choice.
        list_.SelectRow(0);
        // Opening without a proposed name starts on the first file, so Enter is enough to take it.
        // Saving never preselects one, which would propose an existing file's name.
        if (!saving && o.FileName.empty() && !files_.empty()) {
            list_.SelectRow(1);
            name_.Text = Shown(files_[0]);
        }
        ok_.Caption = saving ? "Save" : "Open";
        ok_.Default = true;
        ok_.SetBounds(Width - 12 - 75 * 2 - 8, Height - 40, 75, 25);
        // This button has no ModalResult of its own, so the dialog stays open when Confirm turns
        // the name down.
        ok_.OnClick = [this] { Confirm(); };
        cancel_.Caption = "Cancel";
        cancel_.Cancel = true;
        cancel_.ModalResult = mrCancel;
        cancel_.SetBounds(Width - 12 - 75, Height - 40, 75, 25);
        OnPaint = [this] { Draw(); };
        // Opening is choosing from the list; saving is mostly typing a name.
        OnShow = [this] { saving_ || files_.empty() ? name_.SetFocus() : list_.SetFocus(); };
        OnKeyDown = [this](Key k) {
            if (k == Key::Enter) Confirm();
            if (k == Key::Escape) ModalResult = mrCancel;
            // The name field keeps Home and End for its caret; the rest moves the list.
            const bool moves = k == Key::Up || k == Key::Down || k == Key::PageUp || k == Key::PageDown;
            // With only the title row there is no file to move to.
            if (!moves || list_.RowCount() <= 1) return;
            if (list_.Row() == 0)
                list_.SelectRow(1);  // nothing chosen yet: the first file
            else
                list_.KeyDown(k);
            // Confirm reads the name field and not the grid, so the field has to follow each move.
            name_.Text = list_.Cell(0, list_.Row());
            name_.SelStart = -1;
        };
    }

    // Set only together with mrOk, so it is empty after a cancel.
    std::optional<ChosenFile> chosen;

private:
    void Draw() {
        DrawFrame(*this, options_.Title.empty() ? (saving_ ? "Save As" : "Open") : options_.Title);
        Canvas.Font = MakeFont(8);
        Canvas.Brush.Clear = true;
        std::string where = "Folder: " + folder_;
        Canvas.TextRect(Rect(12, 0, Width - 12, Height), 12, kTitleHeight + 10, where);
        Canvas.TextOut(12, Height - 40 + 5, "Files of type: *" + options_.Extension);
        Canvas.Brush.Clear = false;
    }

    std::string Shown(const std::string& file) const {
        if (!options_.HideExtension || !HasExtension(file, options_.Extension)) return file;
        return file.substr(0, file.size() - options_.Extension.size());
    }

    // Each check that fails returns without setting ModalResult, so the dialog stays open for
    // another try. Spaces around the name are dropped first, and an empty name is ignored without
    // a message.
    void Confirm() {
        std::string name = name_.Text;
        while (!name.empty() && name.back() == ' ') name.pop_back();
        while (!name.empty() && name.front() == ' ') name.erase(0, 1);
        if (name.empty()) return;
        // With an empty folder the path would become "/name", in the root of the file system.
        if (folder_.empty()) {
            MessageBox("The folder cannot be opened.", "Error", MsgButtons::Ok, MsgIcon::Error);
            return;
        }
        // Keeps the choice inside folder_: a separator or ".." could lead out of it.
        if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "." ||
            name == "..") {
            MessageBox("Please enter a file name without a folder.", "Error", MsgButtons::Ok,
                       MsgIcon::Warning);
            return;
        }
        if (!saving_) {
            // Makes up for a hidden or untyped extension. If "game" isn't a file but "game" plus
            // the extension is, the longer name is taken; an exact match wins. When saving, this
            // block is skipped and the name is passed on as typed.
            if (!IsFile(folder_ + "/" + name) && IsFile(folder_ + "/" + name + options_.Extension)) {
                name += options_.Extension;
            }
            if (!IsFile(folder_ + "/" + name)) {
                MessageBox(name + "\rFile not found.", "Open", MsgButtons::Ok, MsgIcon::Warning);
                return;
            }
        }
        ChosenFile choice{folder_, name};
        // The caller's own test comes last, with a complete choice in hand, and may refuse it;
        // nothing is stored until it agrees.
        if (options_.Accept && !options_.Accept(choice)) return;
        chosen = std::move(choice);
        ModalResult = mrOk;
    }

    FileDialogOptions options_;
    bool saving_;
    std::string folder_;
    std::vector<std::string> files_;
    // No row is -1, so the very first click can't pass for the second click that confirms.
    int lastRow_ = -1;
    std::uint64_t lastClick_ = 0;
    Grid list_{*this};
    Label nameLabel_{*this};
    Edit name_{*this};
    Button ok_{*this};
    Button cancel_{*this};
};

std::optional<ChosenFile> RunFileDialog(const FileDialogOptions& o, bool saving) {
    FileForm f(o, saving);
    // Any result other than mrOk counts as a cancel and gives no file.
    if (f.ShowModal() != mrOk) return std::nullopt;
    return f.chosen;
}

}  // namespace

int MessageBox(std::string_view text, std::string_view caption, MsgButtons buttons, MsgIcon icon) {
    MessageForm f(text, caption, buttons, icon);
    return f.ShowModal();
}

// Returns bare names without the folder. A folder that can't be opened gives an empty list, the
// same as one with no matching files.
std::vector<std::string> ListFiles(const std::string& folder, std::string_view extension, bool newestFirst) {
    struct Entry {
        std::string name;
        struct timespec changed;
    };
    std::vector<Entry> found;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return {};
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        struct stat st;
        // The leading dot rules out hidden files as well as the "." and ".." entries.
        if (name[0] == '.' || !HasExtension(name, extension)) continue;
        // The cheap name tests come before this system call. A file that vanished since it was
        // read from the folder is passed over.
        if (::stat((folder + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        found.push_back({std::move(name), st.st_mtim});
    }
    ::closedir(dir);
    std::sort(found.begin(), found.end(), [newestFirst](const Entry& a, const Entry& b) {
        // Times are compared to the nanosecond, so files written within the same second still sort
        // by age. Equal times, or a plain listing, fall back to the name without regard to case.
        if (newestFirst && (a.changed.tv_sec != b.changed.tv_sec || a.changed.tv_nsec != b.changed.tv_nsec))
            return a.changed.tv_sec != b.changed.tv_sec ? a.changed.tv_sec > b.changed.tv_sec
                                                        : a.changed.tv_nsec > b.changed.tv_nsec;
        return ::strcasecmp(a.name.c_str(), b.name.c_str()) < 0;
    });
    std::vector<std::string> out;
    for (Entry& e : found) out.push_back(std::move(e.name));
    return out;
}

std::optional<ChosenFile> OpenFileDialog(const FileDialogOptions& options) {
    return RunFileDialog(options, false);
}
std::optional<ChosenFile> SaveFileDialog(const FileDialogOptions& options) {
    return RunFileDialog(options, true);
}

}  // namespace dm
