#include "CmdTreeCompiler.h"

#include "HandlerNames.h"
#include "MarkerWords.h"
#include "PlaceholderCatalog.h"
#include "RouterProtocol.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace cmdtree {
namespace {

constexpr int kMaxLevel0Index = 32767;   // the walk holds level-0 indexes in 16 bits
// The one placeholder whose value can be a subnet mask: an IPv4 address.
constexpr const char* kMaskPlaceholder = "<A.B.C.D>";

struct Node {
    std::string command;
    std::string nextPrompt;
    bool hasNextPrompt = false;
    bool disabled = false;
    bool readsMask = false;          // mask: the placeholder reads a subnet mask
    bool hasSet = false;
    std::vector<std::string> params;
    std::string handler;             // run(NAME): the command's handler, inherited by the words below
    bool hasMsg = false;
    std::string message;
    bool hasDescription = false;
    std::string description;
    bool promisesChildren = false;   // line ended in ':'
    std::string useName;             // "use NAME" line
    std::vector<std::unique_ptr<Node>> children;
    std::string file;
    int line = 0;
};

struct ModeBlock {
    int kind = 0;
    std::string prompt;
    std::string process;   // `for NAME`: the routing process whose lines these are ("" every process)
    std::vector<std::unique_ptr<Node>> items;
    std::string file;
    int line = 0;
};

std::string lower(std::string s)
{
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool isEndCmd(const std::string& s) { return s == "end_cmd"; }
bool isPlaceholder(const std::string& s) { return !s.empty() && s[0] == '<'; }

struct Token {
    enum Kind { Word, Quoted, SetList, Run } kind = Word;
    std::string text;
    std::vector<std::string> list;
};

// Splits the item text into tokens; returns whether the line ends in the ':'
// that promises further words (a colon straight after the closing quote of the
// help text).
bool tokenize(const std::string& s, std::vector<Token>& out, const std::string& file, int line)
{
    bool promise = false;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == ' ') { ++i; continue; }
        if (s[i] == '"') {
            Token t;
            t.kind = Token::Quoted;
            ++i;
            bool closed = false;
            while (i < s.size()) {
                char c = s[i++];
                if (c == '\\' && i < s.size()) { t.text += s[i++]; continue; }
                if (c == '"') { closed = true; break; }
                t.text += c;
            }
            if (!closed) throw CompileError(file, line, "unterminated quoted text");
            out.push_back(std::move(t));
            if (i < s.size() && s[i] == ':') {
                ++i;
                std::size_t j = i;
                while (j < s.size() && s[j] == ' ') ++j;
                if (j != s.size()) throw CompileError(file, line, "text after the ':' that opens the next level");
                promise = true;
                i = j;
            }
            continue;
        }
        if (s.compare(i, 4, "set(") == 0) {
            std::size_t close = s.find(')', i);
            if (close == std::string::npos) throw CompileError(file, line, "set( without its closing ')'");
            Token t;
            t.kind = Token::SetList;
            std::string inner = s.substr(i + 4, close - i - 4);
            std::stringstream ss(inner);
            std::string part;
            while (std::getline(ss, part, ',')) {
                auto b = part.find_first_not_of(' ');
                auto e = part.find_last_not_of(' ');
                t.list.push_back(b == std::string::npos ? std::string() : part.substr(b, e - b + 1));
            }
            if (!inner.empty() && inner.back() == ',') t.list.emplace_back();
            out.push_back(std::move(t));
            i = close + 1;
            continue;
        }
        if (s.compare(i, 4, "run(") == 0) {
            std::size_t close = s.find(')', i);
            if (close == std::string::npos) throw CompileError(file, line, "run( without its closing ')'");
            Token t;
            t.kind = Token::Run;
            t.text = s.substr(i + 4, close - i - 4);
            out.push_back(std::move(t));
            i = close + 1;
            continue;
        }
        Token t;
        while (i < s.size() && s[i] != ' ') t.text += s[i++];
        out.push_back(std::move(t));
    }
    return promise;
}

std::unique_ptr<Node> parseItem(const std::string& body, const std::string& file, int line)
{
    auto node = std::make_unique<Node>();
    node->file = file;
    node->line = line;
    std::vector<Token> toks;
    node->promisesChildren = tokenize(body, toks, file, line);
    if (toks.empty() || toks[0].kind != Token::Word)
        throw CompileError(file, line, "an item must start with its word, placeholder or end_cmd");
    if (toks[0].text == "use") {
        if (toks.size() != 2 || toks[1].kind != Token::Word || node->promisesChildren)
            throw CompileError(file, line, "use takes exactly one subtree name");
        node->useName = toks[1].text;
        return node;
    }
    node->command = toks[0].text;
    for (std::size_t k = 1; k < toks.size(); ++k) {
        const Token& t = toks[k];
        if (t.kind == Token::SetList) {
            if (node->hasSet) throw CompileError(file, line, "set( given twice");
            node->hasSet = true;
            node->params = t.list;
        } else if (t.kind == Token::Run) {
            if (!node->handler.empty()) throw CompileError(file, line, "run( given twice");
            node->handler = t.text;
        } else if (t.kind == Token::Word && t.text == "->") {
            if (k + 1 >= toks.size() || toks[k + 1].kind != Token::Quoted)
                throw CompileError(file, line, "-> must be followed by a quoted prompt");
            node->hasNextPrompt = true;
            node->nextPrompt = toks[++k].text;
        } else if (t.kind == Token::Word && t.text == "msg") {
            if (k + 1 >= toks.size() || toks[k + 1].kind != Token::Quoted)
                throw CompileError(file, line, "msg must be followed by a quoted text");
            node->hasMsg = true;
            node->message = toks[++k].text;
        } else if (t.kind == Token::Word && t.text == "disabled") {
            node->disabled = true;
        } else if (t.kind == Token::Word && t.text == "mask") {
            if (node->readsMask) throw CompileError(file, line, "mask given twice");
            node->readsMask = true;
        } else if (t.kind == Token::Quoted) {
            if (node->hasDescription) throw CompileError(file, line, "two help texts on one item");
            node->hasDescription = true;
            node->description = t.text;
        } else {
            throw CompileError(file, line, "unexpected '" + t.text + "' (a word item holds one word)");
        }
    }
    return node;
}

// The process a mode line names after "for"; "" when it names none.
std::string processOf(const std::vector<Token>& toks, const std::string& file, int line)
{
    if (toks.size() == 2) return {};
    if (toks.size() != 4 || toks[2].kind != Token::Word || toks[2].text != "for" || toks[3].kind != Token::Word)
        throw CompileError(file, line, "a mode line is mode \"prompt\" or mode \"prompt\" for PROCESS");
    if (!kestrun::processOfName(toks[3].text))
        throw CompileError(file, line, "unknown routing process '" + toks[3].text + "' (rip, ospf, eigrp, bgp or ipv6)");
    return toks[3].text;
}

class Parser {
public:
    std::vector<ModeBlock> modes;
    std::map<std::string, std::vector<std::unique_ptr<Node>>> defines;
    std::map<std::string, std::pair<std::string, int>> defineAt;

    void parse(const SourceFile& src)
    {
        std::istringstream in(src.text);
        std::string raw;
        int lineNo = 0;
        int kind = 0;
        // The container that receives items of the current block and the
        // stack of open parents by depth.
        std::vector<std::unique_ptr<Node>>* top = nullptr;
        std::vector<Node*> stack;
        bool anyItem = false;
        while (std::getline(in, raw)) {
            ++lineNo;
            if (!raw.empty() && raw.back() == '\r') raw.pop_back();
            std::size_t ind = 0;
            while (ind < raw.size() && raw[ind] == ' ') ++ind;
            if (ind < raw.size() && raw[ind] == '\t')
                throw CompileError(src.name, lineNo, "tab in the indentation (use two blanks per level)");
            if (ind == raw.size() || raw[ind] == '#') continue;
            std::string body = raw.substr(ind);
            while (!body.empty() && body.back() == ' ') body.pop_back();
            if (ind == 0) {
                std::vector<Token> toks;
                if (tokenize(body, toks, src.name, lineNo))
                    throw CompileError(src.name, lineNo, "a directive takes no ':'");
                const std::string& d = toks[0].text;
                if (d == "kind" && toks.size() == 2) {
                    const std::string k = toks[1].text;
                    kind = k == "router" ? 1 : k == "switch" ? 2 : k == "workstation" ? 3 : 0;
                    if (!kind) throw CompileError(src.name, lineNo, "unknown device kind '" + k + "'");
                    top = nullptr;
                } else if (d == "mode" && toks.size() >= 2 && toks[1].kind == Token::Quoted) {
                    if (!kind) throw CompileError(src.name, lineNo, "mode before any kind line");
                    if (toks[1].text.empty()) throw CompileError(src.name, lineNo, "empty prompt");
                    const std::string process = processOf(toks, src.name, lineNo);
                    for (const auto& m : modes) {
                        if (m.kind != kind || m.prompt != toks[1].text) continue;
                        if (m.process == process)
                            throw CompileError(src.name, lineNo, "mode \"" + m.prompt + "\"" + (process.empty() ? "" : " for " + process)
                                                                     + " already given at " + m.file + ":" + std::to_string(m.line));
                        if (m.process.empty() || process.empty())
                            throw CompileError(src.name, lineNo, "mode \"" + m.prompt + "\" is written per process (" + m.file + ":"
                                                                     + std::to_string(m.line) + "): each of its sections names one");
                    }
                    modes.push_back(ModeBlock{kind, toks[1].text, process, {}, src.name, lineNo});
                    top = &modes.back().items;
                } else if (d == "define" && toks.size() == 2 && toks[1].kind == Token::Word) {
                    if (defines.count(toks[1].text))
                        throw CompileError(src.name, lineNo, "subtree " + toks[1].text + " defined twice");
                    top = &defines[toks[1].text];
                    defineAt[toks[1].text] = {src.name, lineNo};
                } else {
                    throw CompileError(src.name, lineNo, "expected kind, mode \"prompt\" [for PROCESS] or define NAME at the start of a line");
                }
                stack.clear();
                continue;
            }
            if (!top) throw CompileError(src.name, lineNo, "item outside a mode or define block");
            if (ind % 2) throw CompileError(src.name, lineNo, "indentation is not a multiple of two blanks");
            std::size_t depth = ind / 2 - 1;
            if (depth > stack.size())
                throw CompileError(src.name, lineNo, "indented deeper than the item above");
            stack.resize(depth);
            auto node = parseItem(body, src.name, lineNo);
            anyItem = true;
            Node* raw = node.get();
            if (depth == 0) {
                top->push_back(std::move(node));
            } else {
                Node* parent = stack.back();
                if (!parent->useName.empty())
                    throw CompileError(src.name, lineNo, "items under a use line");
                if (!parent->promisesChildren)
                    throw CompileError(src.name, lineNo, "indented under '" + parent->command + "', whose line does not end in ':'");
                parent->children.push_back(std::move(node));
            }
            stack.push_back(raw);
        }
        // An emptied or truncated source would compile into a tree without
        // its commands, and every line typed at its prompts would do nothing.
        if (!anyItem) throw CompileError(src.name, std::max(lineNo, 1), "the file holds no command item");
    }
};

std::unique_ptr<Node> cloneNode(const Node& n)
{
    auto c = std::make_unique<Node>();
    c->command = n.command; c->nextPrompt = n.nextPrompt; c->hasNextPrompt = n.hasNextPrompt;
    c->disabled = n.disabled; c->readsMask = n.readsMask; c->hasSet = n.hasSet; c->params = n.params; c->handler = n.handler; c->hasMsg = n.hasMsg;
    c->message = n.message; c->hasDescription = n.hasDescription; c->description = n.description;
    c->promisesChildren = n.promisesChildren; c->useName = n.useName; c->file = n.file; c->line = n.line;
    for (const auto& ch : n.children) c->children.push_back(cloneNode(*ch));
    return c;
}

class Expander {
public:
    explicit Expander(Parser& p) : p_(p) {}

    // Replaces every use line by the items of its subtree, recursively.
    void expand(std::vector<std::unique_ptr<Node>>& items, std::vector<std::string>& active)
    {
        std::vector<std::unique_ptr<Node>> out;
        for (auto& n : items) {
            if (!n->useName.empty()) {
                auto it = p_.defines.find(n->useName);
                if (it == p_.defines.end())
                    throw CompileError(n->file, n->line, "unknown subtree " + n->useName);
                if (std::find(active.begin(), active.end(), n->useName) != active.end())
                    throw CompileError(n->file, n->line, "subtree " + n->useName + " uses itself");
                active.push_back(n->useName);
                std::vector<std::unique_ptr<Node>> copy;
                for (const auto& d : it->second) copy.push_back(cloneNode(*d));
                expand(copy, active);
                active.pop_back();
                for (auto& c : copy) out.push_back(std::move(c));
            } else {
                expand(n->children, active);
                out.push_back(std::move(n));
            }
        }
        items = std::move(out);
    }
private:
    Parser& p_;
};

class Emitter {
public:
    CompiledTree tree;

    void emitMode(const ModeBlock& m)
    {
        // A router's interface commands write columns of the interface's
        // own row; every other command writes the device's variables.
        defaultSetHandler_ = m.kind == 1 && (m.prompt == "(config-if)#" || m.prompt == "(config-subif)#")
                                 ? std::string(kestrun::kInterfaceColumnsHandler)
                                 : std::string(kestrun::kSetVariablesHandler);
        checkSiblings(m.items, 0);
        for (const auto& n : m.items) {
            checkItem(*n, 0);
            Row r = makeRow(*n, 0, std::string());
            r.index = ++next_[0];
            if (r.index > kMaxLevel0Index)
                throw CompileError(n->file, n->line, "more than 32767 first words");
            r.ref = m.kind;
            r.prompt = m.prompt;
            r.process = m.process;
            r.nextPrompt = n->hasNextPrompt ? n->nextPrompt : m.prompt;
            r.enabled = !n->disabled;
            r.message = n->hasMsg ? n->message : std::string(kestrun::kNoValueWord);
            tree.levels[0].push_back(r);
            if (m.prompt == "#") {
                bool seen = false;
                for (const auto& pm : tree.prevModeCommands)
                    if (pm.second == m.kind && lower(pm.first) == lower(n->command)) seen = true;
                if (!seen) {
                    for (const auto& pm : tree.prevModeCommands) {
                        if (pm.second != m.kind) continue;
                        std::string a = lower(pm.first), b = lower(n->command);
                        if (a.rfind(b, 0) == 0 || b.rfind(a, 0) == 0)
                            throw CompileError(n->file, n->line, "\"" + n->command + "\" and \"" + pm.first +
                                "\" at \"#\": one begins the other, so \"do\" would cut the line to one word");
                    }
                    tree.prevModeCommands.emplace_back(n->command, m.kind);
                }
            }
            emitChildren(*n, 1, r.index, r.handler);
        }
    }

private:
    std::array<int, kLevels> next_{};
    std::string defaultSetHandler_;

    // Every command that ends on a row handing over parameters names one
    // handler: its own run(...), else the mode's variable writer. A handler
    // it would inherit from a word above must be named again, so that no
    // word's handler silently stands in for a parameter row's.
    Row makeRow(const Node& n, int level, const std::string& inheritedHandler)
    {
        Row r;
        r.level = level;
        r.command = n.command;
        r.handler = n.handler.empty() ? inheritedHandler : n.handler;
        if (n.hasSet && n.handler.empty()) {
            if (!inheritedHandler.empty())
                throw CompileError(n.file, n.line, "set( under run(" + inheritedHandler
                                                       + ") names its own handler: run(...) on this item");
            r.handler = defaultSetHandler_;
        }
        r.execute = n.hasSet;
        r.readsMask = n.readsMask;
        r.params = n.params;
        r.nextLevel = !n.children.empty();
        r.description = n.hasDescription ? n.description : (isEndCmd(n.command) ? "<cr>" : "");
        r.file = n.file;
        r.line = n.line;
        return r;
    }

    void emitChildren(const Node& parent, int level, int parentIndex, const std::string& handler)
    {
        if (parent.children.empty()) return;
        if (level >= kLevels)
            throw CompileError(parent.children[0]->file, parent.children[0]->line,
                               "more than ten levels: a command holds at most ten words");
        checkSiblings(parent.children, level);
        for (const auto& n : parent.children) {
            checkItem(*n, level);
            Row r = makeRow(*n, level, handler);
            r.index = ++next_[level];
            r.ref = parentIndex;
            // A word without a message of its own answers with no reply line:
            // the no-value word clears the reply, where "null" would keep the empty text
            // the console set before the command and print a blank line.
            r.message = n->hasMsg ? n->message : std::string(kestrun::kNoValueWord);
            tree.levels[level].push_back(r);
            emitChildren(*n, level + 1, r.index, r.handler);
        }
    }

    static void checkItem(const Node& n, int level)
    {
        auto fail = [&](const std::string& m) { throw CompileError(n.file, n.line, m); };
        if (n.command.empty()) fail("empty word");
        if (n.promisesChildren && n.children.empty())
            fail("'" + n.command + "' ends in ':' but no words follow it");
        if (isEndCmd(n.command)) {
            if (level == 0) fail("end_cmd cannot be a first word");
            if (!n.children.empty() || n.promisesChildren) fail("end_cmd takes no further words");
            if (n.hasMsg) fail("end_cmd carries no message (put it on the word)");
        } else if (!n.hasDescription || n.description.empty()) {
            fail("'" + n.command + "' has no help text");
        }
        if (isPlaceholder(n.command) && !kestrun::isKnownPlaceholder(n.command))
            fail("unknown placeholder " + n.command);
        if (!isPlaceholder(n.command) && n.command.find_first_of("<>") != std::string::npos)
            fail("stray angle bracket in '" + n.command + "'");
        if (n.hasSet) {
            if (n.params.empty() || n.params.size() > 4)
                fail("an executing item hands over 1 to 4 parameters, not " + std::to_string(n.params.size()));
            for (const auto& p : n.params)
                if (p.empty()) fail("empty parameter name in set(...)");
            if (!n.children.empty())
                fail("parameters on a word that takes further words are never used: put them on its end_cmd");
        }
        if (n.hasMsg && n.message.empty()) fail("empty message (leave msg out for none)");
        if (n.hasMsg && level > 0 && !n.children.empty())
            fail("a message on a word that takes further words is never shown");
        if (n.hasNextPrompt) {
            if (level > 0) fail("-> (next prompt) belongs to first words only");
            if (n.nextPrompt.empty()) fail("empty next prompt");
        }
        if (n.disabled && level > 0) fail("disabled belongs to first words only");
        if (n.readsMask && n.command != kMaskPlaceholder)
            fail("mask belongs to an " + std::string(kMaskPlaceholder) + " placeholder, not to '" + n.command + "'");
    }

    static void checkSiblings(const std::vector<std::unique_ptr<Node>>& items, int level)
    {
        for (std::size_t i = 0; i < items.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                const Node& a = *items[j];
                const Node& b = *items[i];
                std::string la = lower(a.command), lb = lower(b.command);
                if (la == lb)
                    throw CompileError(b.file, b.line, "duplicate sibling '" + b.command + "' (first at line " + std::to_string(a.line) + ")");
                if (isPlaceholder(a.command) || isPlaceholder(b.command) || isEndCmd(a.command) || isEndCmd(b.command))
                    continue;
                const std::string& shorter = la.size() < lb.size() ? la : lb;
                const std::string& longer = la.size() < lb.size() ? lb : la;
                if (longer.rfind(shorter, 0) != 0) continue;
                bool excepted = (level == 0 && (shorter == "ip" || shorter == "dial" || shorter == "dialer")) ||
                                (level == 1 && shorter == "vlan");
                if (!excepted)
                    throw CompileError(b.file, b.line, "'" + a.command + "' and '" + b.command +
                                       "' are siblings and one begins the other: the shorter could never be typed");
            }
        }
    }
};

std::string sqlText(const std::string& s)
{
    std::string out = "'";
    for (char c : s) {
        if (c == '\'') out += "''";
        else out += c;
    }
    return out + "'";
}

std::string sqlParam(const Row& r, std::size_t i)
{
    return i < r.params.size() ? sqlText(r.params[i]) : std::string("NULL");
}

} // namespace

CompiledTree compile(const std::vector<SourceFile>& sources)
{
    Parser parser;
    for (const auto& s : sources) parser.parse(s);
    Expander ex(parser);
    std::vector<std::string> active;
    for (auto& m : parser.modes) ex.expand(m.items, active);
    Emitter em;
    for (const auto& m : parser.modes) em.emitMode(m);
    return std::move(em.tree);
}

std::string toSql(const CompiledTree& tree)
{
    std::ostringstream o;
    o << "-- Generated from data/commands by cmdtree; do not edit.\n";
    for (const Row& r : tree.levels[0]) {
        o << "INSERT INTO tblsublabcmds([index],ref,commandprompt,command,nextprompt,enabled,hasparams,"
             "paramcount,param1,param2,param3,nextlevel,message,commanddesc,param4) VALUES("
          << r.index << "," << r.ref << "," << sqlText(r.prompt) << "," << sqlText(r.command) << ","
          << sqlText(r.nextPrompt) << "," << (r.enabled ? 1 : 0) << "," << (r.execute ? 1 : 0) << ","
          << r.params.size() << "," << sqlParam(r, 0) << "," << sqlParam(r, 1) << "," << sqlParam(r, 2) << ","
          << (r.nextLevel ? 1 : 0) << "," << sqlText(r.message) << "," << sqlText(r.description) << ","
          << sqlParam(r, 3) << ");\n";
    }
    for (int level = 1; level < kLevels; ++level) {
        for (const Row& r : tree.levels[level]) {
            o << "INSERT INTO tblsublabcmds" << level
              << "([index],command,execute,paramcount,param1,param2,param3,nextlevel,message,commanddesc,ref,param4) VALUES("
              << r.index << "," << sqlText(r.command) << "," << (r.execute ? 1 : 0) << "," << r.params.size() << ","
              << sqlParam(r, 0) << "," << sqlParam(r, 1) << "," << sqlParam(r, 2) << "," << (r.nextLevel ? 1 : 0) << ","
              << sqlText(r.message) << "," << sqlText(r.description) << "," << r.ref << "," << sqlParam(r, 3) << ");\n";
        }
    }
    for (int level = 0; level < kLevels; ++level)
        for (const Row& r : tree.levels[level])
            if (!r.handler.empty())
                o << "INSERT INTO cmdhandlers(level,[index],handler) VALUES(" << level << "," << r.index << ","
                  << sqlText(r.handler) << ");\n";
    for (int level = 0; level < kLevels; ++level)
        for (const Row& r : tree.levels[level])
            if (r.readsMask) o << "INSERT INTO cmdmasks(level,[index]) VALUES(" << level << "," << r.index << ");\n";
    for (const Row& r : tree.levels[0])
        if (!r.process.empty())
            o << "INSERT INTO cmdprocesses([index],process) VALUES(" << r.index << "," << sqlText(r.process) << ");\n";
    int i = 0;
    for (const auto& p : kestrun::placeholderCatalog())
        o << "INSERT INTO tblevalsyntax([index],syntax,description) VALUES(" << ++i << ","
          << sqlText(std::string(p.name)) << "," << sqlText(std::string(p.description)) << ");\n";
    for (const auto& pm : tree.prevModeCommands)
        o << "INSERT INTO prevmodecmds(command,devindex) VALUES(" << sqlText(pm.first) << "," << pm.second << ");\n";
    return o.str();
}

std::string compileToSql(const std::vector<SourceFile>& sources)
{
    return toSql(compile(sources));
}

} // namespace cmdtree
