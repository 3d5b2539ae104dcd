#pragma once
// The show templates "showcommands.txt": blocks of output lines, each headed
// by a key line (a canonical show key, compared exactly) and closed by an
// empty line. Output lines hold fields: every "$" opens one, its name runs to
// the first blank, and the rest up to the next "$" is its tail.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestrun {
struct Lab;
}

namespace kestrun::show {

inline constexpr const char* kTemplateFileName = "showcommands.txt";

class TemplateFile {
public:
    struct Block {
        std::string key;
        std::vector<std::string> lines;   // the output lines, without the closing empty line
    };

    // Reads the blocks of a template text. A block that the text ends in
    // ends there; a key line inside another block is an output line.
    static TemplateFile parse(std::string_view text);
    // The blocks of a template file; none when it cannot be read.
    static TemplateFile readFile(const std::string& path);
    // The template file of the lab's application folder, read once per
    // change of the file and kept by the lab; an empty set when it cannot be read.
    static std::shared_ptr<const TemplateFile> of(const Lab& lab);

    // Every block the key heads, in file order.
    std::vector<const Block*> blocks(const std::string& key) const;
    bool has(const std::string& key) const;
    const std::vector<Block>& all() const { return blocks_; }

private:
    std::vector<Block> blocks_;
};

// One field of a template line.
struct TemplateField {
    std::string name;
    std::string tail;       // from the blank that ended the name up to the next "$"
    std::size_t column = 1; // 1-based position in the line of the tail without its leading blanks
};

struct TemplateLine {
    std::string literal;               // the text before the first "$"
    std::vector<TemplateField> fields;
};

TemplateLine parseTemplateLine(const std::string& line);

// A value "fits" its field when it ends at or before the column where the
// field's tail text stands in the template line.
inline bool fits(const TemplateField& field, const std::string& outputSoFar, const std::string& value)
{
    return field.column >= outputSoFar.size() + value.size();
}

} // namespace kestrun::show
