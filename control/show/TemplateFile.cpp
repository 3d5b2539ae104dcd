#include "TemplateFile.h"

#include "text/Text.h"

#include <fstream>
#include <sstream>

namespace kestrun::show {

TemplateFile TemplateFile::parse(std::string_view text)
{
    TemplateFile file;
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(from, end - from));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        from = end + 1;
    }
    // Each line read outside a block heads one; its lines run to the first
    // empty line or to the end of the text. Empty lines between blocks are
    // spacing: a second one never starts a block of its own, which would
    // take the next key line for an output line.
    for (std::size_t i = 0; i < lines.size();) {
        if (lines[i].empty()) {
            ++i;
            continue;
        }
        Block block;
        block.key = lines[i++];
        while (i < lines.size() && !lines[i].empty()) block.lines.push_back(lines[i++]);
        if (i < lines.size()) ++i;   // the closing empty line
        file.blocks_.push_back(std::move(block));
    }
    return file;
}

TemplateFile TemplateFile::readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

std::vector<const TemplateFile::Block*> TemplateFile::blocks(const std::string& key) const
{
    std::vector<const Block*> found;
    for (const auto& b : blocks_)
        if (b.key == key) found.push_back(&b);
    return found;
}

bool TemplateFile::has(const std::string& key) const
{
    for (const auto& b : blocks_)
        if (b.key == key) return true;
    return false;
}

TemplateLine parseTemplateLine(const std::string& line)
{
    TemplateLine parsed;
    const auto pieces = platform::text::split(line, '$');
    if (pieces.empty()) return parsed;
    parsed.literal = pieces[0];
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        TemplateField field;
        const std::string& piece = pieces[i];
        const std::size_t blank = piece.find(' ');
        field.name = piece.substr(0, blank);
        field.tail = blank == std::string::npos ? std::string() : piece.substr(blank);
        const std::size_t lead = field.tail.find_first_not_of(' ');
        const std::string text = lead == std::string::npos ? std::string() : field.tail.substr(lead);
        const std::size_t at = text.empty() ? 0 : line.find(text);
        field.column = at == std::string::npos ? 1 : at + 1;
        parsed.fields.push_back(std::move(field));
    }
    return parsed;
}

} // namespace kestrun::show
