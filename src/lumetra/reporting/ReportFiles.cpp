/*
 * Reads statistics files as RTF or as plain text, and writes them as RTF. Parsing uses the RTF
 * reader when the bytes look like RTF and otherwise splits them into text lines. Saving builds the
 * RTF in pieces, writes each piece through a SafeFileWriter and commits only after the tail, so a
 * cancel between pieces returns before the commit.
 */
#include "ReportFiles.h"

#include "RtfReader.h"
#include "RtfWriter.h"
#include "base/Cp1252.h"
#include "base/DelimitedLineList.h"
#include "base/Errors.h"
#include "base/Files.h"

namespace lumetra {
namespace {

std::vector<std::string> plainTextLines(std::string_view bytes) {
    // A NUL byte means binary content; word processors refuse such "text" too.
    if (bytes.find('\0') != std::string_view::npos) fail(reportmsg::StreamLoadFailed);
    std::string converted;
    // Bytes that begin with this three-byte mark are taken as UTF-8: the mark is dropped and the
    // rest is converted to Windows-1252, the encoding the report lines use everywhere else.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
        converted = cp1252FromUtf8(bytes);
        bytes = converted;
    }
    return splitLines(bytes);
}

}  // namespace

std::vector<std::string> parseReportFile(std::string_view bytes) {
    if (RtfReader::looksLikeRtf(bytes)) return RtfReader::read(bytes);
    return plainTextLines(bytes);
}

std::vector<std::string> loadReportFile(const Path& path) { return parseReportFile(readFile(path)); }

bool saveReportFile(const Path& path, const std::vector<std::string>& lines, const GoOn& goOn) {
    constexpr std::size_t kLinesAStep = 4096;
    SafeFileWriter out(path);
    std::string piece = RtfWriter::head();
    const int total = static_cast<int>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        RtfWriter::appendLine(piece, lines[i]);
        if ((i + 1) % kLinesAStep == 0) {
            out.write(piece);
            piece.clear();
            if (!goesOn(goOn, static_cast<int>(i + 1), total)) return false;  // the writer leaves no file
        }
    }
    piece += RtfWriter::tail();
    out.write(piece);
    out.commit();
    return true;
}

}  // namespace lumetra
