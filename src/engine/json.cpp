#include "engine/json.h"

#include <cstdio>

namespace dm {

namespace {

void AppendEscaped(std::string& out, std::string_view text) {
    out += '"';
    for (const char ch : Cp1252ToUtf8(text)) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

}  // namespace

Json Json::Object() {
    Json j;
    j.kind_ = Kind::Object;
    return j;
}

Json Json::Array() {
    Json j;
    j.kind_ = Kind::Array;
    return j;
}

Json& Json::Set(std::string_view key, Json value) {
    for (auto& [k, v] : items_) {
        if (k == key) {
            v = std::move(value);
            return *this;
        }
    }
    items_.emplace_back(std::string(key), std::move(value));
    return *this;
}

Json& Json::Push(Json value) {
    items_.emplace_back(std::string(), std::move(value));
    return *this;
}

std::string Json::Dump() const {
    std::string out;
    DumpTo(out);
    return out;
}

void Json::DumpTo(std::string& out) const {
    switch (kind_) {
        case Kind::Null:
            out += "null";
            return;
        case Kind::Bool:
            out += number_ != 0 ? "true" : "false";
            return;
        case Kind::Number:
            out += std::to_string(number_);
            return;
        case Kind::String:
            AppendEscaped(out, text_);
            return;
        case Kind::Array:
        case Kind::Object: {
            const bool object = kind_ == Kind::Object;
            out += object ? '{' : '[';
            bool first = true;
            for (const auto& [k, v] : items_) {
                if (!first) out += ',';
                first = false;
                if (object) {
                    AppendEscaped(out, k);
                    out += ':';
                }
                v.DumpTo(out);
            }
            out += object ? '}' : ']';
            return;
        }
    }
}

}  // namespace dm
