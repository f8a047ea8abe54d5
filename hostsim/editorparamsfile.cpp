/*
 * Reads and writes the editor's parameters as KEY=VALUE text. ParseEditorParams checks the size
 * and the header, splits the lines and hands key and value to SetEditorParam, which holds the
 * rules for the values. A bad line does not stop the reading: later valid lines still take effect,
 * and only the first fault is reported. A key added to SetEditorParam also has to be added to
 * FormatEditorParams, or it is lost on writing.
 */
#include "hostsim/editorparamsfile.h"

#include "hostsim/linereader.h"
#include "hostsim/textcodec.h"
#include "platform/files.h"

namespace hostsim {

namespace {

constexpr std::size_t kMaxValue = 4096;
constexpr std::string_view kHeader = "#EDITORPAR 1";

// The result is always false, so a caller can store the reason and fail in one statement.
bool Refuse(std::string& error, std::string text)
{
    error = std::move(text);
    return false;
}

} // namespace

bool SetEditorParam(EditorParams& params, std::string_view key, std::string_view value, std::string& error)
{
    // Checked ahead of the key, so the limit holds for all parameters and a refused value leaves
    // params untouched.
    if (value.size() > kMaxValue || !IsCleanUtf8(value))
        return Refuse(error, std::string(key) + ": the value is too long or not clean UTF-8 text");
    if (key == "WorkDir") {
        params.workDir = value;
    } else if (key == "ParFileName") {
        // The name decides which file a transfer overwrites: one plain name
        // only (empty: none named).
        if (!value.empty() && !plat::IsPlainComponent(value))
            return Refuse(error, "ParFileName: \"" + std::string(value) + "\" is not one plain file name");
        params.parFileName = value;
    } else if (key == "ParFileFormat") {
        auto format = ParseDecimal(value, -1000000, 1000000);
        if (!format)
            return Refuse(error, "ParFileFormat: not a number");
        params.parFileFormat = static_cast<int>(*format);
    } else if (key == "OperatingLevel") {
        if (value != "1" && value != "3")
            return Refuse(error, "OperatingLevel: must be 1 or 3");
        // Only "1" and "3" get this far, so one digit is enough: '3' - '0' gives 3.
        params.operatingLevel = value[0] - '0';
    } else if (key == "CatalogDir") {
        params.catalogDir = value;
    } else if (key == "ImageName") {
        params.imageName = value;
    } else if (key.size() == 10 && key.starts_with("PageField") && key[9] >= '1' && key[9] <= '6') {
        // The length test has made sure that key[9] exists; its digit counts from 1, so PageField3
        // sets pageFields[2].
        params.pageFields[key[9] - '1'] = value;
    } else {
        return Refuse(error, "unknown key \"" + std::string(key) + "\"");
    }
    return true;
}

bool ParseEditorParams(std::string_view data, EditorParams& params, std::string& error)
{
    if (data.size() > kMaxEditorParamsBytes)
        return Refuse(error, "the file is too large");
    // The 64 extra bytes hold the key and the '=', of which OperatingLevel= needs the most with
    // 15.
    LineReader lines(data, LineEnds::CrLfOrLf, kMaxValue + 64);
    std::string_view line;
    if (!lines.Next(line) || line != kHeader)
        return Refuse(error, "not an editor parameter file of version 1");
    bool ok = true;
    while (lines.Next(line)) {
        if (IsBlankOrComment(line))
            continue;
        // Only the first '=' separates, so ImageName=a=b sets the value a=b. Spaces are kept,
        // which makes "WorkDir =x" an unknown key.
        const std::size_t eq = line.find('=');
        std::string why;
        if (eq == std::string_view::npos)
            why = "a line without '='";
        else
            SetEditorParam(params, line.substr(0, eq), line.substr(eq + 1), why);
        // Each refusal fills why, so the result of SetEditorParam is not needed here.
        if (!why.empty() && ok) {
            error = "line " + std::to_string(lines.LineNumber()) + ": " + why;
            ok = false;
        }
    }
    // Reported only if no line failed before it, so that error keeps the first fault.
    if (!lines.Error().empty() && ok)
        return Refuse(error, "line " + std::to_string(lines.LineNumber()) + ": " + lines.Error());
    return ok;
}

std::string FormatEditorParams(const EditorParams& params)
{
    std::string out = std::string(kHeader) + "\n";
    out += "WorkDir=" + params.workDir + "\n";
    out += "ParFileName=" + params.parFileName + "\n";
    out += "ParFileFormat=" + std::to_string(params.parFileFormat) + "\n";
    out += "OperatingLevel=" + std::to_string(params.operatingLevel) + "\n";
    out += "CatalogDir=" + params.catalogDir + "\n";
    out += "ImageName=" + params.imageName + "\n";
    for (int i = 0; i < 6; ++i)
        out += "PageField" + std::to_string(i + 1) + "=" + params.pageFields[i] + "\n";
    return out;
}

} // namespace hostsim
