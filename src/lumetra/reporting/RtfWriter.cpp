/*
 * Turns report lines into RTF text. The head declares code page 1252 and Courier New at 20
 * half-points, each line becomes one escaped paragraph, and a closing brace ends the text. write
 * joins these pieces the same way a line-by-line writer does.
 */
#include "RtfWriter.h"

#include <cstdio>

namespace lumetra {
namespace {

void appendEscaped(std::string& out, const std::string& line) {
    for (unsigned char c : line) {
        // Backslash and braces are RTF syntax, so each gets a backslash in front. A tab becomes
        // the tab control word with its ending space, and a byte such as 0xE4 becomes \'e4.
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\t') {
            out += "\\tab ";
        } else if (c >= 0x80 || c < 0x20) {
            // 8-bit and control bytes as hex escapes keep the file 7-bit clean.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\'%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
}

}  // namespace

std::string RtfWriter::head() {
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031"
           "{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 Courier New;}}\r\n"
           "\\viewkind4\\uc1\\pard\\f0\\fs20 ";
}

void RtfWriter::appendLine(std::string& out, const std::string& line) {
    appendEscaped(out, line);
    out += "\\par\r\n";
}

std::string RtfWriter::write(const std::vector<std::string>& lines) {
    std::string out = head();
    for (const std::string& line : lines) appendLine(out, line);
    out += tail();
    return out;
}

}  // namespace lumetra
