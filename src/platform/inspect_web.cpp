// What a script on the page may read of the game in the browser (the browser test does): the
// forms on the window and the controls of the top one with their texts and where they lie on the
// canvas, and whether the top one takes clicks yet (a new window drops them for a moment), as JSON; and
// whether leaving the page now loses a running mission. Called from the page while the game sleeps, so they
// must not sleep themselves.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/text.h"

namespace dm {
namespace {

std::string Quoted(std::string_view cp1252) {
    std::string out = "\"";
    for (char ch : Cp1252ToUtf8(cp1252)) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", c);
            out += code;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

std::string Box(const Rect& r) {
    return "\"x\":" + std::to_string(r.left) + ",\"y\":" + std::to_string(r.top) +
           ",\"w\":" + std::to_string(r.Width()) + ",\"h\":" + std::to_string(r.Height());
}

// The kind and text of a control, and for a grid its rows as they stand on the canvas.
std::string Describe(const Form& f, const Control& c) {
    std::string kind = "control", text, extra;
    if (auto* b = dynamic_cast<const SpeedButton*>(&c)) {
        kind = "button", text = b->Caption;
    } else if (auto* b = dynamic_cast<const Button*>(&c)) {
        kind = "button", text = b->Caption;
    } else if (auto* l = dynamic_cast<const Label*>(&c)) {
        kind = "label", text = l->Caption;
    } else if (auto* e = dynamic_cast<const Edit*>(&c)) {
        kind = "edit", text = e->Text;
    } else if (auto* cb = dynamic_cast<const ComboBox*>(&c)) {
        kind = "combo", text = cb->Text();
    } else if (auto* cb = dynamic_cast<const CheckBox*>(&c)) {
        kind = "check", text = cb->Caption;
    } else if (auto* g = dynamic_cast<const Grid*>(&c)) {
        kind = "grid";
        extra = ",\"rows\":[";
        for (int row = 1; row < g->RowCount(); ++row) {
            Rect cell;  // the row's shown cells together
            for (std::size_t col = 0; col < g->Columns.size(); ++col) {
                const Rect r = g->CellRect(int(col), row);
                if (r.Empty()) continue;
                cell = cell.Empty() ? r
                                    : Rect(std::min(cell.left, r.left), std::min(cell.top, r.top),
                                           std::max(cell.right, r.right), std::max(cell.bottom, r.bottom));
            }
            if (row > 1) extra += ',';
            extra += "{\"row\":" + std::to_string(row) + ",\"shown\":" + (cell.Empty() ? "false" : "true");
            if (!cell.Empty()) extra += "," + Box(cell.Offset(f.Left + c.Left, f.Top + c.Top));
            extra += ",\"cells\":[";
            for (std::size_t col = 0; col < g->Columns.size(); ++col) {
                extra += (col > 0 ? "," : "") + Quoted(g->Cell(int(col), row));
            }
            extra += "]}";
        }
        extra += "]";
    }
    return "{\"kind\":\"" + kind + "\",\"text\":" + Quoted(text) + ",\"hint\":" + Quoted(c.Hint) + "," +
           Box(c.BoundsRect().Offset(f.Left, f.Top)) + ",\"visible\":" + (c.Visible ? "true" : "false") +
           ",\"enabled\":" + (c.Enabled ? "true" : "false") + extra + "}";
}

}  // namespace
}  // namespace dm

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* dm_inspect() {
    using namespace dm;
    static std::string json;
    json = "{\"forms\":[";
    const auto& forms = App().Forms();
    for (std::size_t i = 0; i < forms.size(); ++i) json += (i > 0 ? "," : "") + Quoted(forms[i]->Name);
    json += "]";
    if (const Form* top = App().ActiveForm()) {
        json += ",\"top\":" + Quoted(top->Name) + "," + Box(top->BoundsRect()) +
                ",\"takesClicks\":" + (App().ClicksHeldBack(*top) ? "false" : "true") + ",\"controls\":[";
        bool first = true;
        for (const Control* c : top->Controls()) {
            json += (first ? "" : ",") + Describe(*top, *c);
            first = false;
        }
        json += "]";
    }
    json += "}";
    return json.c_str();
}

EMSCRIPTEN_KEEPALIVE int dm_would_lose_work() {
    return dm::App().WouldLoseWork && dm::App().WouldLoseWork() ? 1 : 0;
}
}
