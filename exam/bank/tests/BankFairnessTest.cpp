// Fairness rules for the question bank the build compiles from data/bank: a
// candidate should not be able to score by spotting repeats, counting keys or
// picking the longest option. Every rule reads every kind of question that has
// options (choice questions and the choice sub-questions of testlets and
// simlets) and reports the QIDs that break it; the rules that need no options
// (repeats, explanations) read every question of every kind. The keys of the
// other kinds (drag, fill-in) must not be shown by another question's text or
// picture, and every simulation's stored model answer, typed through the
// console, must grade as passed. No two questions may ask for one fact, no
// question text, picture or lab description may state another's key, and an
// explanation may quote from a show command only what the console prints.
// The facts data/bank/facts.txt tags are asked once and told by no other
// text, explanations claim of the console only what it does, and every
// hardware address in the data is locally administered.
#include "bank/SideWindowQueries.h"
#include "bank/testing/BankFixture.h"
#include "db/Database.h"
#include "sidewindows/SimulationAnswer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <memory>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using platform::db::Database;

// Two texts are nearly the same when their word sets overlap by at least this
// much (shared words / all words, after the text is normalised).
constexpr double kNearlySameText = 0.7;
// The key of a single-choice item may be its longest option in at most this
// share of the items...
constexpr int kLongestKeyOneIn = 3;
// ...and no key of any choice item is longer than its longest distractor by
// more than 30 %.
constexpr int kKeyLengthPercent = 130;

struct Option {
    std::string text;
    bool correct = false;
};

// A question or sub-question that the candidate answers by ticking options.
struct ChoiceItem {
    std::string id;   // "Q12", or "Q300.2" for sub-question 2 of question 300
    std::string text;
    bool multiple = false;
    std::vector<Option> options;

    int keys() const { return static_cast<int>(std::count_if(options.begin(), options.end(), [](const Option& o) { return o.correct; })); }
};

struct Question {
    std::string id;
    std::string text;
    std::string explanation;
    bool hasExplanation = false;
};

// A blank the candidate fills by typing, with what stands before it on its
// line: "switchport mode" and "access" state "switchport mode access".
struct TypedAnswer {
    std::string id;   // "Q209.1": blank 1 of question 209
    std::string qid;  // "Q209"
    std::string statement;
    std::string keyword;   // what the blank takes: "access"
};

// A key the candidate must find: a choice key, a label to drag or a word to
// type into a picture.
struct Key {
    std::string id;    // "Q331.2": key 2 of question 331
    std::string qid;   // "Q331"
    std::string text;
    std::vector<std::string> others;   // the other options offered beside it
};

// A router simulation: its lab and its model answer.
struct Simulation {
    std::string id;   // "Q321"
    std::string lab;  // a lab file, "NA" for the default lab
    std::vector<quillor::bank::ExpectedCommand> commands;
};

// One thing a question asks the candidate to find, as it is shown and as sets
// of terms (see `terms`): a value (an option, a blank's word, all of an item's
// values together) or a pair the candidate builds (a label onto its target, an
// answer under its node), or all the first or second sides of an item's pairs.
struct FactKey {
    enum Kind { Value, Pair, Sides };
    Kind kind = Value;
    std::string text;
    std::set<std::string> terms;         // of the whole key
    std::set<std::string> left, right;   // the two sides of a pair
};

// What a question or sub-question asks the candidate to find.
struct Fact {
    std::string id;    // "Q12", "Q300.2"
    std::string qid;   // "Q300"
    std::vector<FactKey> keys;
};

// A text a candidate reads and where it stands: a stem (question text,
// scenario, task, sub-question), an option, a label to drag or a word to type,
// a label of an answer tree, a picture's texts together, the network diagram
// of a lab (its description and the labels of its cables) or the explanation
// Learn Mode shows.
struct Seen {
    enum Place { Stem, Option, Drag, Tree, Picture, Diagram, Explanation };
    Place place;
    std::string text;
};

const char* placeName(Seen::Place place)
{
    static const char* const names[] = {"its text", "an option", "a label to drag", "an answer tree",
                                        "a picture", "the network diagram", "its explanation"};
    return names[place];
}

// A fact a question asks: its name, the items that ask it ("Q50", or "Q302.2"
// for sub-question 2 of Q302) and the ways a text tells it, each a set of
// words that together in one text give the fact away.
struct FactTag {
    std::string name;
    int line = 0;
    std::vector<std::string> askedBy;
    std::vector<std::vector<std::string>> toldBy;
};

// What an explanation says the console does, to be seen at the console: the
// words of the explanation that say it, the device and lab, the lines typed
// after Enter (the first a device's user prompt), and texts the console then
// prints or does not print.
struct Claim {
    std::string qid;
    int line = 0;
    std::string device;   // "" for the device the console opens on
    std::string lab = "NA";
    std::string says;
    std::vector<std::string> typed;
    std::vector<std::string> prints, doesNotPrint;
};

struct FactTags {
    std::vector<FactTag> facts;
    std::vector<Claim> claims;
    std::vector<std::string> errors;   // lines the reader does not understand
};

struct Bank {
    std::vector<Question> questions;
    std::vector<ChoiceItem> choices;
    std::vector<TypedAnswer> typedAnswers;
    std::vector<Key> keys;
    std::vector<Simulation> simulations;
    // Writes the bank as read into a file (simconsole reads a question's
    // expected commands from there); the database outlives the checks.
    std::function<void(const std::filesystem::path&)> saveTo;
    std::vector<std::pair<std::string, std::string>> simletLabs;   // "Q311", lab file
    // The lab each question shows in the simulator ("Q311" -> "lab-ospf.con",
    // "NA" for the default lab or none).
    std::map<std::string, std::string> labs;
    std::vector<Fact> facts;
    // What the candidate sees of each question before answering it (its text,
    // options, scenario, sub-questions, labels, task and the texts of its
    // pictures), by "Q12".
    std::map<std::string, std::vector<std::string>> shownTexts;
    // The part of that which tells rather than offers: the question's text,
    // scenario, task and sub-question texts...
    std::map<std::string, std::vector<std::string>> questionTexts;
    // ...and those with the texts of its pictures.
    std::map<std::string, std::vector<std::string>> stemTexts;
    // The texts of its exhibits and pictures alone.
    std::map<std::string, std::vector<std::string>> pictureTexts;
    // Everything a candidate reads of each question in a test, by "Q12",
    // each text with where it stands (see `Seen`).
    std::map<std::string, std::vector<Seen>> seen;
    // What the questions ask and what their explanations say the console
    // does, as data/bank/facts.txt tags them.
    FactTags tags;
    // The drag-into-blanks questions: their text and the labels offered, by "Q204".
    std::map<std::string, std::pair<std::string, std::vector<std::string>>> blankTexts;
};


// The texts in double quotes of a line, in order.
std::vector<std::string> quotedWords(const std::string& line)
{
    std::vector<std::string> out;
    for (auto open = line.find('"'); open != std::string::npos;) {
        const auto close = line.find('"', open + 1);
        if (close == std::string::npos) break;
        out.push_back(line.substr(open + 1, close - open - 1));
        open = line.find('"', close + 1);
    }
    return out;
}

// Reads the tags: "fact NAME" or "claim QID [on DEVICE] [in LAB]" opens a
// paragraph, and its indented lines follow ("asked Q50 Q228", "told "OSPF"
// "link-state"", "says "..."", "types "..."", "prints "..."", "does not
// print "...""). "#" starts a comment.
FactTags readFactTags(std::istream& in)
{
    FactTags tags;
    int number = 0;
    enum { None, InFact, InClaim } open = None;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#') continue;
        const bool indented = line[0] == ' ';
        const auto error = [&] { tags.errors.push_back("facts.txt:" + std::to_string(number) + ": " + line); };
        if (!indented && first == "fact" && (words >> first)) {
            tags.facts.push_back(FactTag{first, number, {}, {}});
            open = InFact;
        } else if (!indented && first == "claim" && (words >> first)) {
            Claim c{first, number};
            for (std::string word, value; words >> word >> value;) {
                if (word == "on") c.device = value;
                else if (word == "in") c.lab = value;
                else error();
            }
            tags.claims.push_back(c);
            open = InClaim;
        } else if (open == InFact && first == "asked") {
            for (std::string id; words >> id;) tags.facts.back().askedBy.push_back(id);
        } else if (open == InFact && first == "told" && !quotedWords(line).empty()) {
            tags.facts.back().toldBy.push_back(quotedWords(line));
        } else if (open == InClaim && first == "says" && quotedWords(line).size() == 1) {
            tags.claims.back().says = quotedWords(line).front();
        } else if (open == InClaim && first == "types") {
            for (const auto& t : quotedWords(line)) tags.claims.back().typed.push_back(t);
        } else if (open == InClaim && first == "prints") {
            for (const auto& t : quotedWords(line)) tags.claims.back().prints.push_back(t);
        } else if (open == InClaim && first == "does" && line.find("does not print") != std::string::npos) {
            for (const auto& t : quotedWords(line)) tags.claims.back().doesNotPrint.push_back(t);
        } else {
            error();
        }
    }
    return tags;
}

std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The tags of the built bank.
std::string builtFactTags() { return fileText(std::filesystem::path(QUILLOR_SOURCE_DIR) / "data" / "bank" / "facts.txt"); }

// Every text a question shows, by question: item id, then the text.
const char* const kShownTextSources[] = {
    "SELECT 'Q' || QId, QName FROM Questions",
    "SELECT 'Q' || QId, Answer FROM Answers",
    "SELECT 'Q' || QID, Answer FROM dragdroptype",
    "SELECT 'Q' || QId, Question FROM DragNDrop UNION ALL SELECT 'Q' || QId, Answer FROM DragNDrop",
    "SELECT 'Q' || QID, Answer FROM DragDropType1",
    "SELECT 'Q' || Qid, Scenario FROM Testlet_ScmQus",
    "SELECT 'Q' || Qid, SubQname FROM Testlet_ScSubQus",
    "SELECT 'Q' || Qid, Answer FROM Testlet_ScAns",
    "SELECT 'Q' || Qid, QName FROM Simlet_Mqus",
    "SELECT 'Q' || Qid, SubQname FROM Simlet_SubQus",
    "SELECT 'Q' || Qid, Answer FROM Simlet_Ans",
    "SELECT 'Q' || Qid, Simuqname FROM Simulator_Confpath",
    "SELECT 'Q' || Qid, NodeName FROM NodeQus",
};

// The texts of each question that are no options to choose or labels to drag.
const char* const kStemTextSources[] = {
    "SELECT 'Q' || QId, QName FROM Questions",
    "SELECT 'Q' || Qid, Scenario FROM Testlet_ScmQus",
    "SELECT 'Q' || Qid, SubQname FROM Testlet_ScSubQus",
    "SELECT 'Q' || Qid, QName FROM Simlet_Mqus",
    "SELECT 'Q' || Qid, SubQname FROM Simlet_SubQus",
    "SELECT 'Q' || Qid, Simuqname FROM Simulator_Confpath",
    "SELECT 'Q' || Qid, QName FROM Type1ImagePath WHERE QName <> 'NA'",
};

// The pictures a question shows: exhibits, scenario pictures and the pictures
// the candidate answers on.
const char* const kPictureSources[] = {
    "SELECT 'Q' || QId, ExhibitPath FROM Questions",
    "SELECT 'Q' || Qid, Exp_Path FROM Testlet_ScmQus",
    "SELECT 'Q' || Qid, ImgPathType1 FROM Type1ImagePath",
    "SELECT 'Q' || QID, CtlPath FROM ImgCoord",
};

// The keys of the kinds without choice options: labels dragged onto a place
// (beside the other labels offered) and words typed into a picture. Each row:
// question, text, whether it is a key.
const char* const kKeySources[] = {
    "SELECT 'Q' || QID, Answer, dispcoranssrno <> 0 FROM dragdroptype ORDER BY QID, AnsSrNo",
    "SELECT 'Q' || QID, Answer, Dispcoranssrno <> 0 FROM DragDropType1 ORDER BY QID, AnsSrNo",
    "SELECT 'Q' || QId, Answer, AnsCor = 1 FROM DragNDrop ORDER BY QId, AnsSrNo",
    "SELECT 'Q' || QID, Answer, 1 FROM FillNBlankType2 WHERE CtlVisible = 1 ORDER BY QID, AnsSrNo",
};

// The texts a picture shows, from its drawing source (the picture's path with
// the extension ".pic" under the sources' folder): the words of its "text"
// lines and the labels of its device symbols.
std::vector<std::string> textsOfPicture(const std::string& picture)
{
    std::string path = picture;
    std::replace(path.begin(), path.end(), '\\', '/');
    const auto dot = path.rfind('.');
    if (path == "NA" || dot == std::string::npos) return {};
    std::ifstream in(std::filesystem::path(QUESTION_PICTURE_SOURCES) / (path.substr(0, dot) + ".pic"));
    static const std::set<std::string> devices{"router", "switch", "host", "server", "firewall", "cloud", "hub"};
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string command, skip;
        words >> command;
        int skipped = command == "text" ? 4 : devices.count(command) ? 2 : -1;
        if (skipped < 0) continue;
        while (skipped-- > 0) words >> skip;
        std::string text;
        std::getline(words >> std::ws, text);
        if (!text.empty()) out.push_back(text);
    }
    return out;
}

// The blank marker of the fill-in questions on text.
const std::string kBlank = "***************";

// The typed answers of the fill-in questions on text: blank k of the text
// takes the k-th answer, and what stands before the blank on its line, after
// a console prompt ("Router# "), belongs to what it states: "/26 = " and
// "255.255.255.192" state "/26 = 255.255.255.192".
void readTypedAnswers(Database& db, Bank& bank)
{
    for (auto rs = db.query("SELECT QId, QName FROM Questions WHERE QType = 'F1' ORDER BY QId"); !rs.eof(); rs.moveNext()) {
        const std::string qid = "Q" + rs.text(0);
        std::vector<std::string> answers;
        for (auto a = db.query("SELECT Answer FROM FillNBlankType1 WHERE QID = ? AND AnsCtlVisible = 1 ORDER BY AnsSrNo",
                               {rs.integer(0)});
             !a.eof(); a.moveNext())
            answers.push_back(a.text(0));
        std::size_t k = 0;
        std::istringstream lines(rs.text(1));
        for (std::string line; std::getline(lines, line);) {
            for (std::size_t at = line.find(kBlank); at != std::string::npos && k < answers.size();
                 at = line.find(kBlank, at + kBlank.size())) {
                std::string before = line.substr(0, at);
                for (const char* mark : {"# ", "> "})
                    if (const auto m = before.rfind(mark); m != std::string::npos) before = before.substr(m + 2);
                bank.typedAnswers.push_back(
                    TypedAnswer{qid + "." + std::to_string(k + 1), qid, before + answers[k], answers[k]});
                ++k;
            }
        }
    }
}

// Where each kind keeps its options: item id, item text, multiple choice, then
// one row per option in the order the candidate sees them (an item without
// options still yields one row with NULL option columns).
const char* const kChoiceSources[] = {
    // "S" and "M": Answers, in [Index] order.
    "SELECT 'Q' || q.QId, q.QName, q.QType = 'M', a.Answer, a.CorrectAns = 1 "
    "FROM Questions q LEFT JOIN Answers a ON a.QId = q.QId "
    "WHERE q.QType IN ('S', 'M') ORDER BY q.QId, a.[Index]",
    // Testlet sub-questions: Testlet_ScAns, in AnsId order.
    "SELECT 'Q' || s.Qid || '.' || s.SubQid, s.SubQname, s.subqtype = 'M', a.Answer, a.CorrectAns = 1 "
    "FROM Testlet_ScSubQus s LEFT JOIN Testlet_ScAns a ON a.Qid = s.Qid AND a.SubQid = s.SubQid "
    "ORDER BY s.Qid, s.SubQid, a.AnsId",
    // Simlet sub-questions: Simlet_Ans, in stored order.
    "SELECT 'Q' || s.Qid || '.' || s.SubQid, s.SubQname, s.SQtype = 'M', a.Answer, a.CorrectAns = 1 "
    "FROM Simlet_SubQus s LEFT JOIN Simlet_Ans a ON a.Qid = s.Qid AND a.SubQid = s.SubQid "
    "ORDER BY s.Qid, s.SubQid, a.rowid",
};

std::set<std::string> terms(const std::string& text, bool masksAsPrefixes = true);
std::string maskAsPrefix(const std::string& word);
bool holdsWord(const std::string& text, const std::string& word);

// The description a lab file gives its network (the lines after
// "<description>" up to the next section), as the network diagram shows it.
std::string labDescription(const std::string& lab)
{
    std::ifstream in(std::filesystem::path(QUILLOR_APP_DIR) / "userconf_files" / lab);
    std::string out;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (inside && !line.empty() && line.front() == '<') break;
        if (inside) out += (out.empty() ? "" : "\n") + line;
        if (line == "<description>") inside = true;
    }
    return out;
}

// The keys of every item: each value alone and, where an item has several,
// all of them together (a fact can be a whole order or set); each pair, and
// the first and the second sides of an item's pairs together.
void readFacts(Database& db, Bank& bank)
{
    std::map<std::string, Fact> byId;
    const auto add = [&](const std::string& id, FactKey key) {
        Fact& f = byId[id];
        f.id = id;
        f.qid = id.substr(0, id.find('.'));
        f.keys.push_back(std::move(key));
    };
    std::map<std::string, std::vector<std::string>> values, lefts, rights;
    for (const auto& item : bank.choices)
        for (const auto& o : item.options)
            if (o.correct) values[item.id].push_back(o.text);
    for (const char* sql : {"SELECT 'Q' || QID, Answer FROM dragdroptype WHERE dispcoranssrno <> 0 ORDER BY QID, dispcoranssrno",
                            "SELECT 'Q' || QID, Answer FROM DragDropType1 WHERE Dispcoranssrno <> 0 ORDER BY QID, AnsSrNo",
                            "SELECT 'Q' || QID, Answer FROM FillNBlankType2 WHERE CtlVisible = 1 ORDER BY QID, AnsSrNo"})
        for (auto rs = db.query(sql); !rs.eof(); rs.moveNext()) values[rs.text(0)].push_back(rs.text(1));
    for (const auto& t : bank.typedAnswers) values[t.qid].push_back(t.keyword);
    for (const char* sql : {"SELECT 'Q' || QId, Question, Answer FROM DragNDrop WHERE AnsCor = 1 ORDER BY QId, AnsSrNo",
                            "SELECT 'Q' || a.QId, a.NodeAnswer, n.NodeName FROM NodeAns a JOIN NodeQus n "
                            "ON n.Qid = a.QId AND n.Nodeid = a.LinkNodeId ORDER BY a.QId, a.AnsId"})
        for (auto rs = db.query(sql); !rs.eof(); rs.moveNext()) {
            lefts[rs.text(0)].push_back(rs.text(1));
            rights[rs.text(0)].push_back(rs.text(2));
        }
    const auto together = [](const std::vector<std::string>& texts) {
        std::string all;
        for (const auto& t : texts) all += (all.empty() ? "" : ", ") + t;
        return all;
    };
    for (const auto& [id, texts] : values) {
        for (const auto& t : texts) add(id, FactKey{FactKey::Value, t, terms(t), {}, {}});
        if (texts.size() > 1) add(id, FactKey{FactKey::Value, together(texts), terms(together(texts)), {}, {}});
    }
    for (const auto& [id, left] : lefts) {
        const auto& right = rights[id];
        for (std::size_t i = 0; i < left.size(); ++i) {
            const std::string text = left[i] + " - " + right[i];
            add(id, FactKey{FactKey::Pair, text, terms(text), terms(left[i]), terms(right[i])});
        }
        if (left.size() > 1) {
            add(id, FactKey{FactKey::Sides, together(left), terms(together(left)), {}, {}});
            add(id, FactKey{FactKey::Sides, together(right), terms(together(right)), {}, {}});
        }
    }
    for (auto& [id, fact] : byId) bank.facts.push_back(std::move(fact));
}

// The interface rows of a lab's "<routing information>" section (index,
// device number, interface, address, mask, connected device, connected
// interface, ...), each with the name of its device, which the tags before
// them name ("<4:SW1>", or "<4>" then "<SW1>").
std::vector<std::pair<std::string, std::vector<std::string>>> labInterfaceRows(const std::string& lab)
{
    std::ifstream in(std::filesystem::path(QUILLOR_APP_DIR) / "userconf_files" / lab);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    const auto isTag = [](const std::string& l) { return l.size() > 2 && l.front() == '<' && l.back() == '>'; };
    std::map<std::string, std::string> deviceOfNumber;
    std::vector<std::vector<std::string>> rows(1);
    std::size_t i = std::find(lines.begin(), lines.end(), "<routing information>") - lines.begin();
    for (++i; i < lines.size() && lines[i].find(" information>") == std::string::npos; ++i) {
        if (!isTag(lines[i])) {
            rows.back().push_back(lines[i]);
            continue;
        }
        if (!rows.back().empty()) rows.emplace_back();
        const std::string tag = lines[i].substr(1, lines[i].size() - 2);
        if (const auto colon = tag.find(':'); colon != std::string::npos) deviceOfNumber[tag.substr(0, colon)] = tag.substr(colon + 1);
        else if (i + 1 < lines.size() && isTag(lines[i + 1]) && std::all_of(tag.begin(), tag.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
            deviceOfNumber[tag] = lines[i + 1].substr(1, lines[i + 1].size() - 2);
    }
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    for (const auto& r : rows)
        if (r.size() >= 7 && deviceOfNumber.count(r[1])) out.emplace_back(deviceOfNumber[r[1]], r);
    return out;
}

// An interface name as the diagram labels it: "S1" for "Serial1", "Fa0/1"
// for "FastEthernet0/1".
std::string shortInterfaceName(const std::string& name)
{
    const auto digit = name.find_first_of("0123456789");
    if (digit == std::string::npos || digit == 0) return name;
    const std::string type = name.substr(0, digit);
    return (type.rfind("FastEthernet", 0) == 0 ? std::string("Fa") : type.substr(0, 1)) + name.substr(digit);
}

// The labels of a lab's network diagram: one text for each cable, with the
// devices and interfaces of its two ends as the picture labels them ("R2 S1
// Serial1 - R3 S0 Serial0").
std::vector<std::string> labCables(const std::string& lab)
{
    std::vector<std::string> out;
    for (const auto& [device, r] : labInterfaceRows(lab)) {
        if (r[5] == "UA") continue;
        out.push_back(device + " " + shortInterfaceName(r[2]) + " " + r[2] + " - " + r[5] + " " + shortInterfaceName(r[6]) +
                      " " + r[6]);
    }
    return out;
}

std::optional<std::uint32_t> ipv4Value(const std::string& text)
{
    unsigned o[4];
    char end;
    if (std::sscanf(text.c_str(), "%u.%u.%u.%u%c", &o[0], &o[1], &o[2], &o[3], &end) != 4) return std::nullopt;
    if (o[0] > 255 || o[1] > 255 || o[2] > 255 || o[3] > 255) return std::nullopt;
    return (o[0] << 24) | (o[1] << 16) | (o[2] << 8) | o[3];
}

std::string ipv4Text(std::uint32_t value)
{
    return std::to_string(value >> 24) + "." + std::to_string((value >> 16) & 255) + "." + std::to_string((value >> 8) & 255) +
           "." + std::to_string(value & 255);
}

// What the diagram window's device details tell of each addressed
// interface: its device and interface, the address and mask it lists, and
// what these give at a glance, the interface's network and its broadcast
// address ("R1 E0 Ethernet0 192.168.1.1 255.255.255.0 192.168.1.0
// 192.168.1.255").
std::vector<std::string> labDeviceDetails(const std::string& lab)
{
    std::vector<std::string> out;
    for (const auto& [device, r] : labInterfaceRows(lab)) {
        const auto address = ipv4Value(r[3]);
        const auto mask = ipv4Value(r[4]);
        if (!address || !mask) continue;
        const std::uint32_t network = *address & *mask;
        out.push_back(device + " " + shortInterfaceName(r[2]) + " " + r[2] + " " + r[3] + " " + r[4] + " " + ipv4Text(network) +
                      " " + ipv4Text(network | ~*mask));
    }
    return out;
}

// Everything a candidate reads of each question (see `Seen`).
void readSeen(Database& db, Bank& bank)
{
    const auto add = [&](const char* sql, Seen::Place place) {
        for (auto rs = db.query(sql); !rs.eof(); rs.moveNext())
            if (!rs[1].isNull() && rs.text(1) != "NA") bank.seen[rs.text(0)].push_back(Seen{place, rs.text(1)});
    };
    for (const char* sql : kStemTextSources) add(sql, Seen::Stem);
    for (const char* sql : {"SELECT 'Q' || QId, Answer FROM Answers", "SELECT 'Q' || Qid, Answer FROM Testlet_ScAns",
                            "SELECT 'Q' || Qid, Answer FROM Simlet_Ans"})
        add(sql, Seen::Option);
    for (const char* sql : {"SELECT 'Q' || QID, Answer FROM dragdroptype", "SELECT 'Q' || QID, Answer FROM DragDropType1",
                            "SELECT 'Q' || QID, Answer FROM FillNBlankType2 WHERE CtlVisible = 1",
                            "SELECT 'Q' || QId, Question FROM DragNDrop", "SELECT 'Q' || QId, Answer FROM DragNDrop",
                            "SELECT 'Q' || QId, Question || ' - ' || Answer FROM DragNDrop WHERE AnsCor = 1"})
        add(sql, Seen::Drag);
    for (const char* sql : {"SELECT 'Q' || Qid, NodeName FROM NodeQus", "SELECT 'Q' || QId, NodeAnswer FROM NodeAns",
                            "SELECT 'Q' || a.QId, a.NodeAnswer || ' - ' || n.NodeName FROM NodeAns a JOIN NodeQus n "
                            "ON n.Qid = a.QId AND n.Nodeid = a.LinkNodeId"})
        add(sql, Seen::Tree);
    add("SELECT 'Q' || QId, Expln FROM Questions", Seen::Explanation);
    for (const char* sql : kPictureSources)
        for (auto rs = db.query(sql); !rs.eof(); rs.moveNext()) {
            std::string all;
            for (const auto& text : textsOfPicture(rs.text(1))) all += text + "\n";
            if (!all.empty()) bank.seen[rs.text(0)].push_back(Seen{Seen::Picture, all});
        }
    for (auto rs = db.query("SELECT 'Q' || q.QId, q.QName, d.Answer FROM Questions q JOIN dragdroptype d ON d.QID = q.QId "
                            "WHERE q.QType = 'DT' ORDER BY q.QId, d.AnsSrNo");
         !rs.eof(); rs.moveNext()) {
        auto& [text, labels] = bank.blankTexts[rs.text(0)];
        text = rs.text(1);
        labels.push_back(rs.text(2));
    }
    for (const auto& [qid, lab] : bank.labs) {
        if (lab == "NA") continue;
        bank.seen[qid].push_back(Seen{Seen::Diagram, labDescription(lab)});
        for (const auto& cable : labCables(lab)) bank.seen[qid].push_back(Seen{Seen::Diagram, cable});
        for (const auto& details : labDeviceDetails(lab)) bank.seen[qid].push_back(Seen{Seen::Diagram, details});
    }
}

Bank readBank(Database& db, const std::string& factTags)
{
    Bank bank;
    std::istringstream tags(factTags);
    bank.tags = readFactTags(tags);
    for (auto rs = db.query("SELECT 'Q' || QId, QName, Expln FROM Questions ORDER BY QId"); !rs.eof(); rs.moveNext()) {
        Question q{rs.text(0), rs.text(1), rs.text(2)};
        std::string e = q.explanation;
        e.erase(std::remove_if(e.begin(), e.end(), [](unsigned char c) { return std::isspace(c); }), e.end());
        q.hasExplanation = !rs[2].isNull() && !e.empty() && e != "NA";
        bank.questions.push_back(q);
    }
    for (const char* sql : kShownTextSources)
        for (auto rs = db.query(sql); !rs.eof(); rs.moveNext())
            if (!rs[1].isNull()) bank.shownTexts[rs.text(0)].push_back(rs.text(1));
    for (const char* sql : kStemTextSources)
        for (auto rs = db.query(sql); !rs.eof(); rs.moveNext())
            if (!rs[1].isNull()) {
                bank.questionTexts[rs.text(0)].push_back(rs.text(1));
                bank.stemTexts[rs.text(0)].push_back(rs.text(1));
            }
    for (const char* sql : kPictureSources)
        for (auto rs = db.query(sql); !rs.eof(); rs.moveNext())
            for (const auto& text : textsOfPicture(rs.text(1))) {
                bank.shownTexts[rs.text(0)].push_back(text);
                bank.stemTexts[rs.text(0)].push_back(text);
                bank.pictureTexts[rs.text(0)].push_back(text);
            }
    for (const char* sql : kKeySources) {
        // Words typed into a picture are offered beside nothing.
        const bool typed = std::string(sql).find("FillNBlankType2") != std::string::npos;
        std::map<std::string, std::vector<std::string>> offered;
        std::vector<Key> keys;
        for (auto rs = db.query(sql); !rs.eof(); rs.moveNext()) {
            const std::string qid = rs.text(0);
            offered[qid].push_back(rs.text(1));
            if (rs.integer(2) == 0) continue;
            const auto n = std::count_if(keys.begin(), keys.end(), [&](const Key& k) { return k.qid == qid; });
            keys.push_back(Key{qid + "." + std::to_string(n + 1), qid, rs.text(1), {}});
        }
        for (auto& k : keys) {
            for (const auto& o : offered[k.qid])
                if (o != k.text && !typed) k.others.push_back(o);
            bank.keys.push_back(k);
        }
    }
    for (auto rs = db.query("SELECT 'Q' || q.QId, q.QId, c.Exp_Conf FROM Questions q "
                            "LEFT JOIN Simulator_Confpath c ON c.Qid = q.QId WHERE q.QType = 'SIM' ORDER BY q.QId");
         !rs.eof(); rs.moveNext())
        bank.simulations.push_back(Simulation{rs.text(0), rs[2].isNull() ? "NA" : rs.text(2),
                                              quillor::bank::expectedCommands(db, static_cast<int>(rs.integer(1)))});
    for (auto rs = db.query("SELECT 'Q' || Qid, Exp_Conf FROM Simlet_Mqus ORDER BY Qid"); !rs.eof(); rs.moveNext())
        bank.simletLabs.emplace_back(rs.text(0), rs.text(1));
    readTypedAnswers(db, bank);
    bank.saveTo = [&db](const std::filesystem::path& file) { db.execute("VACUUM INTO ?", {file.string()}); };
    for (const char* sql : kChoiceSources) {
        for (auto rs = db.query(sql); !rs.eof(); rs.moveNext()) {
            if (bank.choices.empty() || bank.choices.back().id != rs.text(0))
                bank.choices.push_back(ChoiceItem{rs.text(0), rs.text(1), rs.integer(2) != 0, {}});
            if (!rs[3].isNull()) bank.choices.back().options.push_back(Option{rs.text(3), rs.integer(4) != 0});
        }
    }
    // The lab a question opens in the simulator; its description is shown in
    // the network diagram beside the question, so it counts as question text.
    for (const auto& q : bank.questions) bank.labs[q.id] = "NA";
    for (auto rs = db.query("SELECT 'Q' || Qid, Exp_Conf FROM Simlet_Mqus UNION ALL "
                            "SELECT 'Q' || Qid, Exp_Conf FROM Simulator_Confpath UNION ALL "
                            "SELECT 'Q' || Qid, conf_filepath FROM Type1ImagePath");
         !rs.eof(); rs.moveNext()) {
        if (rs[1].isNull() || rs.text(1) == "NA") continue;
        bank.labs[rs.text(0)] = rs.text(1);
        const std::string description = labDescription(rs.text(1));
        if (description.empty()) continue;
        bank.questionTexts[rs.text(0)].push_back(description);
        bank.stemTexts[rs.text(0)].push_back(description);
        bank.shownTexts[rs.text(0)].push_back(description);
    }
    readFacts(db, bank);
    readSeen(db, bank);
    return bank;
}

// ------------------------------------------------------------------ text helpers

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The number of options an item asks for, from its "(Choose two.)" sentence;
// 0 when it asks for no number.
int statedChoiceCount(const std::string& text)
{
    static const std::map<std::string, int> words{{"two", 2}, {"three", 3}, {"four", 4}, {"five", 5}, {"six", 6}};
    const std::string t = lower(text);
    for (const auto& [word, n] : words)
        if (t.find("(choose " + word + ".)") != std::string::npos) return n;
    return 0;
}

bool mentionsChoosing(const std::string& text) { return lower(text).find("(choose") != std::string::npos; }

// Lower-cased words without the punctuation around them and without the
// "(Choose n.)" sentence; punctuation inside a word (addresses, commands) stays.
std::set<std::string> wordSet(const std::string& text)
{
    std::string t = lower(text);
    if (const auto at = t.find("(choose"); at != std::string::npos) t.erase(at, t.find(')', at) - at + 1);
    std::set<std::string> words;
    std::istringstream in(t);
    for (std::string w; in >> w;) {
        const auto isEdge = [](unsigned char c) { return std::ispunct(c) != 0; };
        while (!w.empty() && isEdge(static_cast<unsigned char>(w.back()))) w.pop_back();
        std::size_t start = 0;
        while (start < w.size() && isEdge(static_cast<unsigned char>(w[start]))) ++start;
        if (start < w.size()) words.insert(w.substr(start));
    }
    return words;
}

// Words that tell nothing of what a text is about.
const std::set<std::string>& stopWords()
{
    static const std::set<std::string> words{
        "a", "about", "all", "also", "an", "and", "answer", "any", "are", "as", "at", "be", "been", "blank", "both",
        "but", "by", "can", "choose", "click", "correct", "describe", "do", "does", "drag", "each", "either", "false",
        "five", "following", "for", "four", "from", "has", "have", "how", "if", "in", "into", "is", "it", "its",
        "must", "no", "not", "of", "on", "one", "onto", "only", "or", "other", "picture", "place", "question", "refer",
        "same", "should", "so", "statement", "than", "that", "the", "their", "them", "then", "there", "these", "they",
        "this", "those", "three", "to", "true", "two", "type", "use", "used", "uses", "using", "was", "what", "when",
        "where", "which", "who", "why", "will", "with", "would", "you", "your"};
    return words;
}

// A dotted-decimal network mask as its prefix length ("255.255.255.224" ->
// "/27"); any other word unchanged.
std::string maskAsPrefix(const std::string& word)
{
    const auto value = ipv4Value(word);
    if (!value) return word;
    const std::uint32_t mask = *value;
    int ones = 0;
    while (ones < 32 && (mask & (0x80000000u >> ones))) ++ones;
    if (ones < 8 || (ones < 32 && (mask << ones) != 0)) return word;
    return "/" + std::to_string(ones);
}

// The terms of a text: its words in lower case without the punctuation around
// them, plural "s" dropped, words that say nothing left out, and masks written
// as prefix lengths so that "/27" and "255.255.255.224" are one term. Numbers
// of any size are terms.
std::set<std::string> terms(const std::string& text, bool masksAsPrefixes)
{
    std::string t = lower(text);
    if (const auto at = t.find("(choose"); at != std::string::npos) t.erase(at, t.find(')', at) - at + 1);
    for (char& c : t)
        if (std::string(",;()[]{}\"!?=").find(c) != std::string::npos) c = ' ';
    std::set<std::string> out;
    std::istringstream in(t);
    for (std::string w; in >> w;) {
        while (!w.empty() && std::string(".:'").find(w.back()) != std::string::npos && w != "::") w.pop_back();
        while (!w.empty() && w.front() == '\'') w.erase(0, 1);
        if (w.size() > 2 && w.compare(w.size() - 2, 2, "'s") == 0) w.resize(w.size() - 2);
        const bool word = !w.empty() && std::all_of(w.begin(), w.end(), [](unsigned char c) { return std::isalpha(c) || c == '-'; });
        if (stopWords().count(w)) continue;   // before "does" loses its "s"
        if (word && w.size() > 3 && w.back() == 's' && w[w.size() - 2] != 's') w.pop_back();
        else if (word && w.size() > 4 && w.compare(w.size() - 4, 4, "sses") == 0) w.resize(w.size() - 2);
        if (w.empty() || stopWords().count(w)) continue;
        out.insert(masksAsPrefixes ? maskAsPrefix(w) : w);
    }
    return out;
}

double sharedWords(const std::set<std::string>& a, const std::set<std::string>& b)
{
    std::vector<std::string> both;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
    const std::size_t all = a.size() + b.size() - both.size();
    return all == 0 ? 1.0 : static_cast<double>(both.size()) / static_cast<double>(all);
}

// Length in characters (UTF-8 code points) without the blanks around the text.
int visibleLength(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return 0;
    const auto last = text.find_last_not_of(" \t\r\n");
    int n = 0;
    for (std::size_t i = first; i <= last; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++n;
    return n;
}

std::string percent(double share) { return std::to_string(static_cast<int>(share * 100 + 0.5)) + "%"; }

// A single-choice item with one key and at least one distractor: the lengths to compare.
struct KeyLengths {
    std::string id;
    int key = 0;
    int longestDistractor = 0;
};

std::vector<KeyLengths> singleChoiceKeyLengths(const Bank& bank)
{
    std::vector<KeyLengths> out;
    for (const auto& item : bank.choices) {
        if (item.multiple || item.keys() != 1 || item.options.size() < 2) continue;
        KeyLengths k{item.id};
        for (const auto& o : item.options) {
            if (o.correct) k.key = visibleLength(o.text);
            else k.longestDistractor = std::max(k.longestDistractor, visibleLength(o.text));
        }
        out.push_back(k);
    }
    return out;
}

// ------------------------------------------------------------------ the rules

using Failures = std::vector<std::string>;

Failures noTwoQuestionsAlike(const Bank& bank)
{
    std::vector<std::pair<std::string, std::set<std::string>>> texts;
    for (const auto& q : bank.questions) texts.emplace_back(q.id, wordSet(q.text));
    for (const auto& c : bank.choices)
        if (c.id.find('.') != std::string::npos) texts.emplace_back(c.id, wordSet(c.text));
    Failures out;
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (const double s = sharedWords(texts[i].second, texts[j].second); s >= kNearlySameText)
                out.push_back(texts[i].first + " and " + texts[j].first + " share " + percent(s) + " of their words");
    return out;
}

Failures asksForAsManyAsItMarks(const Bank& bank)
{
    Failures out;
    for (const auto& item : bank.choices) {
        const int keys = item.keys();
        if (item.multiple) {
            const int asked = statedChoiceCount(item.text);
            if (asked == 0) out.push_back(item.id + " does not say how many options to choose");
            else if (asked != keys)
                out.push_back(item.id + " asks for " + std::to_string(asked) + " options but marks " + std::to_string(keys));
        } else {
            if (mentionsChoosing(item.text)) out.push_back(item.id + " is single choice but asks for a number of options");
            if (keys != 1) out.push_back(item.id + " is single choice but marks " + std::to_string(keys) + " keys");
        }
    }
    return out;
}

Failures keyIsRarelyTheLongestOption(const Bank& bank)
{
    const auto items = singleChoiceKeyLengths(bank);
    std::string longest;
    int count = 0;
    for (const auto& k : items)
        if (k.key > k.longestDistractor) {
            longest += (count++ ? ", " : "") + k.id;
        }
    if (count * kLongestKeyOneIn <= static_cast<int>(items.size())) return {};
    return {"the key is the longest option in " + std::to_string(count) + " of " + std::to_string(items.size()) +
            " single-choice items (at most one in " + std::to_string(kLongestKeyOneIn) + " allowed): " + longest};
}

// Every key of every choice item, single or multiple, against the longest
// distractor: a key far longer than every other option gives itself away.
Failures keyIsNotMuchLongerThanTheDistractors(const Bank& bank)
{
    Failures out;
    for (const auto& item : bank.choices) {
        int longestDistractor = 0;
        for (const auto& o : item.options)
            if (!o.correct) longestDistractor = std::max(longestDistractor, visibleLength(o.text));
        if (longestDistractor == 0) continue;
        for (const auto& o : item.options)
            if (const int key = visibleLength(o.text); o.correct && key * 100 > longestDistractor * kKeyLengthPercent)
                out.push_back(item.id + ": key of " + std::to_string(key) + " characters, longest distractor " +
                              std::to_string(longestDistractor));
    }
    return out;
}

Failures multipleChoiceKeysAreNotAllLongerThanTheDistractors(const Bank& bank)
{
    Failures out;
    for (const auto& item : bank.choices) {
        if (!item.multiple || item.keys() == 0 || item.keys() == static_cast<int>(item.options.size())) continue;
        int shortestKey = -1, longestDistractor = 0;
        for (const auto& o : item.options) {
            const int n = visibleLength(o.text);
            if (o.correct) shortestKey = shortestKey < 0 ? n : std::min(shortestKey, n);
            else longestDistractor = std::max(longestDistractor, n);
        }
        if (shortestKey > longestDistractor)
            out.push_back(item.id + ": every key is longer than every distractor (shortest key " +
                          std::to_string(shortestKey) + " characters, longest distractor " +
                          std::to_string(longestDistractor) + ")");
    }
    return out;
}

// A candidate who always ticks the same position must not score: in each
// group of items (single-choice questions, multiple-choice questions, and the
// sub-questions of testlets and simlets) each of the first four positions
// holds a key in at least one in this many of the items that offer it (a
// group of fewer items says nothing by where its keys stand).
constexpr int kKeyPositionOneIn = 8;
constexpr int kKeyPositions = 4;

Failures keysStandInEveryPosition(const Bank& bank)
{
    struct Group {
        const char* name;
        int offered[kKeyPositions] = {};
        int keys[kKeyPositions] = {};
    } groups[] = {{"single-choice questions"}, {"multiple-choice questions"}, {"sub-questions"}};
    for (const auto& item : bank.choices) {
        Group& g = groups[item.id.find('.') != std::string::npos ? 2 : item.multiple ? 1 : 0];
        for (std::size_t p = 0; p < item.options.size() && p < kKeyPositions; ++p) {
            ++g.offered[p];
            if (item.options[p].correct) ++g.keys[p];
        }
    }
    Failures out;
    for (const auto& g : groups)
        for (int p = 0; p < kKeyPositions; ++p)
            if (g.offered[p] >= kKeyPositionOneIn && g.keys[p] * kKeyPositionOneIn < g.offered[p])
                out.push_back(std::string(g.name) + ": option " + std::to_string(p + 1) + " is a key in " +
                              std::to_string(g.keys[p]) + " of " + std::to_string(g.offered[p]) + " items (at least one in " +
                              std::to_string(kKeyPositionOneIn) + " wanted)");
    return out;
}

// Lower case with runs of blanks made one.
std::string normalised(const std::string& text)
{
    std::string out;
    for (const char c : lower(text)) {
        const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (blank && (out.empty() || out.back() == ' ')) continue;
        out += blank ? ' ' : c;
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == '.')) out.pop_back();
    return out;
}

// Whether `text` holds `phrase` as whole words (what stands beside it is no
// letter, digit or part of an address or a command word).
bool statesPhrase(const std::string& text, const std::string& phrase)
{
    const auto inWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == ':' || c == '/' || c == '_'; };
    // A dot between two characters of a word joins them (the octets of an
    // address): "128" does not stand alone in "255.255.255.128".
    const auto joins = [&](std::size_t dot) {
        return text[dot] == '.' && dot > 0 && dot + 1 < text.size() && std::isalnum(static_cast<unsigned char>(text[dot - 1])) &&
               std::isalnum(static_cast<unsigned char>(text[dot + 1]));
    };
    for (std::size_t at = text.find(phrase); at != std::string::npos; at = text.find(phrase, at + 1)) {
        const bool startsWord = at == 0 || ((!inWord(text[at - 1]) && !joins(at - 1)) || !inWord(phrase.front()));
        const std::size_t end = at + phrase.size();
        const bool endsWord = end == text.size() || ((!inWord(text[end]) && !joins(end)) || !inWord(phrase.back()));
        if (startsWord && endsWord) return true;
    }
    return false;
}

// The words of a typed statement that name what it is about: words of three
// letters or more other than the keyword itself ("nat", "inside", "source"
// of "ip nat inside source list 1 ... overload").
std::set<std::string> contextWords(const TypedAnswer& answer)
{
    std::set<std::string> out;
    const auto keyword = wordSet(answer.keyword);
    for (const auto& w : wordSet(answer.statement))
        if (w.size() >= 3 && !keyword.count(w) && std::any_of(w.begin(), w.end(), [](unsigned char c) { return std::isalpha(c); }))
            out.insert(w);
    return out;
}

// Another question gives a typed answer away when it shows the whole
// statement, or the keyword beside two of the words the statement is about
// ("NAT overload" in a text about inside hosts).
constexpr std::size_t kContextWordsBesideKeyword = 2;

Failures noQuestionShowsAnotherOnesTypedAnswer(const Bank& bank)
{
    Failures out;
    for (const auto& answer : bank.typedAnswers) {
        const std::string phrase = normalised(answer.statement);
        const std::string keyword = normalised(answer.keyword);
        if (phrase.empty()) continue;
        const auto context = contextWords(answer);
        for (const auto& [qid, texts] : bank.shownTexts) {
            if (qid == answer.qid) continue;
            for (const auto& t : texts) {
                const std::string text = normalised(t);
                const auto words = wordSet(t);
                const auto beside = std::count_if(context.begin(), context.end(), [&](const std::string& w) { return words.count(w) > 0; });
                if (statesPhrase(text, phrase)) {
                    out.push_back(qid + " shows \"" + answer.statement + "\", the typed answer of " + answer.id);
                    break;
                }
                if (!keyword.empty() && statesPhrase(text, keyword) && static_cast<std::size_t>(beside) >= kContextWordsBesideKeyword) {
                    out.push_back(qid + " shows \"" + answer.keyword + "\" beside the command it completes, the typed answer of " + answer.id);
                    break;
                }
            }
        }
    }
    return out;
}

// The question an item belongs to: "Q300" of "Q300.2".
std::string questionOf(const std::string& id) { return id.substr(0, id.find('.')); }

// A key longer than this names no term but states a sentence, which no other
// text gives away word for word.
constexpr std::size_t kTermWords = 3;

std::size_t wordCount(const std::string& text)
{
    std::istringstream in(text);
    return static_cast<std::size_t>(std::distance(std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()));
}

// A number of one or two digits (a VLAN, a port, a count) stands in too many
// texts to give anything away.
bool isSmallNumber(const std::string& text)
{
    const std::string t = normalised(text);
    return !t.empty() && t.size() <= 2 && std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Option n (from 1) of a choice item as a key, "Q12/3", beside its other options.
Key choiceKey(const ChoiceItem& item, const Option& option, int n)
{
    Key key{item.id + "/" + std::to_string(n), questionOf(item.id), option.text, {}};
    for (const auto& other : item.options)
        if (&other != &option) key.others.push_back(other.text);
    return key;
}

// Every key a candidate must find that is a term: the choice keys of at most
// a few words, the labels to drag and the words to type into a picture. Small
// numbers are left out, and so are choice keys that the item's own text shows
// already (the question names every option, as "which of these routes").
std::vector<Key> termKeys(const Bank& bank)
{
    std::vector<Key> out;
    std::copy_if(bank.keys.begin(), bank.keys.end(), std::back_inserter(out),
                 [](const Key& k) { return !isSmallNumber(k.text); });
    for (const auto& item : bank.choices) {
        int n = 0;
        for (const auto& o : item.options) {
            ++n;
            if (!o.correct || wordCount(o.text) > kTermWords || isSmallNumber(o.text) ||
                statesPhrase(normalised(item.text), normalised(o.text)))
                continue;
            out.push_back(choiceKey(item, o, n));
        }
    }
    return out;
}

// The first of `texts` that holds `phrase` as whole words, or nullptr.
const std::string* statingText(const std::vector<std::string>& texts, const std::string& phrase)
{
    for (const auto& t : texts)
        if (statesPhrase(normalised(t), phrase)) return &t;
    return nullptr;
}

// Whether `texts` single out the key: they state it and none of the other
// options offered beside it (a text naming every option tells nothing).
bool singlesOut(const std::vector<std::string>& texts, const Key& key)
{
    const std::string phrase = normalised(key.text);
    if (phrase.empty() || !statingText(texts, phrase)) return false;
    return std::none_of(key.others.begin(), key.others.end(), [&](const std::string& other) {
        const std::string o = normalised(other);
        return !o.empty() && statingText(texts, o);
    });
}

// A picture or exhibit describes its own question's case; a key it singles
// out answers another question outright.
Failures noPictureShowsAnotherOnesKey(const Bank& bank)
{
    Failures out;
    for (const auto& key : termKeys(bank))
        for (const auto& [qid, texts] : bank.pictureTexts)
            if (qid != key.qid && singlesOut(texts, key))
                out.push_back(qid + " shows \"" + key.text + "\" in a picture, the key of " + key.id);
    return out;
}

Failures noStemStatesItsOwnKey(const Bank& bank)
{
    Failures out;
    const auto own = [](const std::map<std::string, std::vector<std::string>>& texts, const std::string& qid)
        -> const std::vector<std::string>& {
        static const std::vector<std::string> none;
        const auto it = texts.find(qid);
        return it == texts.end() ? none : it->second;
    };
    // A choice item against everything its question shows but the options;
    // a label or a typed word against the question's text (its own picture
    // is the material it is answered from).
    for (const auto& item : bank.choices) {
        int n = 0;
        for (const auto& o : item.options) {
            ++n;
            if (!o.correct || wordCount(o.text) > kTermWords) continue;
            if (singlesOut(own(bank.stemTexts, questionOf(item.id)), choiceKey(item, o, n)))
                out.push_back(item.id + " states its own key \"" + o.text + "\"");
        }
    }
    for (const auto& key : bank.keys)
        if (!isSmallNumber(key.text) && singlesOut(own(bank.questionTexts, key.qid), key))
            out.push_back(key.id + " states its own key \"" + key.text + "\"");
    return out;
}

// Two questions test the same fact when a key of one states a key of the
// other and the texts they are asked in (keys left out) share at least this
// many terms. A key states another when its terms hold all of the other's and
// at most as many again ("SYN, SYN-ACK, ACK" and the three blanks SYN,
// SYN-ACK, ACK; "255.255.255.224" and "/27"; "Network" and "Network layer").
constexpr std::size_t kSameSubjectTerms = 3;

bool holds(const std::set<std::string>& all, const std::set<std::string>& part)
{
    return !part.empty() && part.size() * 2 >= all.size() && std::includes(all.begin(), all.end(), part.begin(), part.end());
}

bool statesTheSame(const std::set<std::string>& a, const std::set<std::string>& b) { return holds(a, b) || holds(b, a); }

std::size_t sharedTerms(const std::set<std::string>& a, const std::set<std::string>& b)
{
    std::vector<std::string> both;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
    return both.size();
}

// Whether key `a` of an item asked in `subjectA` states key `b`: values and
// pairs by their terms, the sides of two items' pairs together, and a value
// states a pair when it is one side and its question names the other ("Which
// well-known port does HTTP use?" with 80, and the pair 80 - HTTP). The
// result is how many terms the two questions' texts must share beside the
// keys (a question that names the pair's other side needs only one more), or
// nothing when the keys state different things.
std::optional<std::size_t> sameFact(const FactKey& a, const std::set<std::string>& subjectA, const FactKey& b,
                                    const std::set<std::string>& subjectB)
{
    if (a.kind == FactKey::Sides || b.kind == FactKey::Sides) {
        if (a.kind == b.kind && statesTheSame(a.terms, b.terms)) return kSameSubjectTerms;
        return std::nullopt;
    }
    if (a.kind == b.kind || statesTheSame(a.terms, b.terms))
        return statesTheSame(a.terms, b.terms) ? std::optional<std::size_t>(kSameSubjectTerms) : std::nullopt;
    const FactKey& value = a.kind == FactKey::Value ? a : b;
    const FactKey& pair = a.kind == FactKey::Value ? b : a;
    const auto& asked = a.kind == FactKey::Value ? subjectA : subjectB;
    const auto names = [&](const std::set<std::string>& side) {
        return !side.empty() && std::includes(asked.begin(), asked.end(), side.begin(), side.end());
    };
    if ((statesTheSame(value.terms, pair.left) && names(pair.right)) ||
        (statesTheSame(value.terms, pair.right) && names(pair.left)))
        return 1;
    return std::nullopt;
}

Failures noTwoQuestionsTestTheSameFact(const Bank& bank)
{
    // The terms of the texts each item is asked in: its question's texts
    // (with pictures and lab description) and, for a sub-question, its own.
    const auto subjectOf = [&](const Fact& f) {
        std::string all;
        if (const auto it = bank.stemTexts.find(f.qid); it != bank.stemTexts.end())
            for (const auto& t : it->second) all += t + " ";
        for (const auto& c : bank.choices)
            if (c.id == f.id) all += c.text;
        return terms(all);
    };
    std::vector<std::set<std::string>> subjects;
    for (const auto& f : bank.facts) subjects.push_back(subjectOf(f));
    const auto without = [](const std::set<std::string>& all, const FactKey& a, const FactKey& b) {
        std::set<std::string> out;
        for (const auto& t : all)
            if (!a.terms.count(t) && !b.terms.count(t)) out.insert(t);
        return out;
    };
    Failures out;
    for (std::size_t i = 0; i < bank.facts.size(); ++i)
        for (std::size_t j = i + 1; j < bank.facts.size(); ++j) {
            const Fact& a = bank.facts[i];
            const Fact& b = bank.facts[j];
            if (a.qid == b.qid) continue;
            const FactKey* best[2] = {nullptr, nullptr};
            for (const auto& keyA : a.keys)
                for (const auto& keyB : b.keys) {
                    const auto needed = sameFact(keyA, subjects[i], keyB, subjects[j]);
                    if (!needed ||
                        sharedTerms(without(subjects[i], keyA, keyB), without(subjects[j], keyA, keyB)) < *needed)
                        continue;
                    if (!best[0] || std::min(keyA.terms.size(), keyB.terms.size()) >
                                        std::min(best[0]->terms.size(), best[1]->terms.size()))
                        best[0] = &keyA, best[1] = &keyB;
                }
            if (best[0])
                out.push_back(a.id + " and " + b.id + " both ask for \"" +
                              (best[0]->terms.size() <= best[1]->terms.size() ? best[0]->text : best[1]->text) + "\"");
        }
    return out;
}

// A stem, a picture or a lab description that states the key of another
// question gives it away, when it speaks of the same things.
Failures noTextStatesAnotherOnesKey(const Bank& bank)
{
    std::map<std::string, std::set<std::string>> subjects;
    for (const auto& [qid, texts] : bank.stemTexts) {
        std::string all;
        for (const auto& t : texts) all += t + " ";
        subjects[qid] = terms(all);
    }
    Failures out;
    for (const auto& key : termKeys(bank)) {
        const auto keyTerms = terms(key.text);
        // What a lab shows is given away only by texts about the same lab.
        const std::string lab = bank.labs.count(key.qid) ? bank.labs.at(key.qid) : "NA";
        for (const auto& [qid, texts] : bank.stemTexts) {
            if (qid == key.qid || !singlesOut(texts, key)) continue;
            if (lab != "NA" && (!bank.labs.count(qid) || bank.labs.at(qid) != lab)) continue;
            std::set<std::string> about;
            for (const auto& t : subjects[qid])
                if (!keyTerms.count(t)) about.insert(t);
            if (sharedTerms(about, subjects[key.qid]) < kSameSubjectTerms) continue;
            out.push_back(qid + " states \"" + key.text + "\", the key of " + key.id);
        }
    }
    return out;
}

// ------------------------------------------------------------------ keys in every text

// A term that more than one question in this many uses tells nothing by
// itself ("network", "router", "address")...
constexpr int kCommonTermOneIn = 20;
// ...and one that at most this many questions use names its subject outright
// ("DCE", "CHAP").
constexpr int kRareTermQuestions = 4;
// A sentence key is told by a text that holds this share of its terms.
constexpr std::size_t kSentenceSharePercent = 60;

bool hasDigit(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// A value that names one thing: an address, a mask or prefix length, a port
// or number range of three digits or more ("/30", "10.1.1.1", "FE80::/10",
// "1300").
bool isValue(const std::string& term)
{
    if (!hasDigit(term)) return false;
    const std::size_t digits = std::count_if(term.begin(), term.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    return term.find_first_of("./:") != std::string::npos || digits >= 3;
}

// The terms of a text as `terms` gives them, but masks as they are written (a
// text that names a prefix length does not give its dotted mask, the work of
// the question that asks for it), an address with its prefix length
// ("10.1.1.0/30") as its two parts, and a plural in "-sses" as its singular.
std::set<std::string> searchTerms(const std::string& text)
{
    std::set<std::string> out;
    for (const auto& t : terms(text, false)) {
        if (const auto slash = t.find('/'); slash != std::string::npos && slash > 0 && hasDigit(t.substr(slash + 1))) {
            out.insert(t.substr(0, slash));
            out.insert(t.substr(slash));
        } else if (t.size() > 4 && t.compare(t.size() - 3, 3, "sse") == 0) {
            out.insert(t.substr(0, t.size() - 1));   // "addresses" read as "addresse" is "address"
        } else {
            out.insert(t);
        }
    }
    return out;
}

// A key as the search looks for it: what tells it apart from the options
// offered beside it, the texts that state it word for word, and what its item
// asks about.
struct SoughtKey {
    std::string id;    // "Q106/4": option 4 of Q106; "Q208.2": blank 2; "Q236/pair1": pair 1; "Q23/keys": all keys
    std::string qid;
    std::string text;
    std::set<std::string> telling;                 // its terms that no other option has
    std::vector<std::set<std::string>> others;     // the same of each other option
    std::vector<std::string> phrases;              // normalised texts that state it
    std::vector<std::string> otherPhrases;         // and the other options
    std::vector<std::string> words;                // words that, all in one text, state it ("255.255.255.252" "/30")
    std::set<std::string> subject;                 // the terms of what its item asks, the key's own left out
    std::set<std::string> terms;                   // all its own terms
    bool specific = false;                         // telling holds a value or a rare term
    std::vector<std::set<std::string>> parts;      // all the keys of an item, each by its telling terms
    std::vector<std::regex> forms, otherForms;     // a command with its numbers left open ("router eigrp 10" for "router eigrp 100")
};

// A command key with a number stated with any other number: its normalised
// words, each number standing for any number.
std::optional<std::regex> commandForm(const std::string& text)
{
    const std::string plain = normalised(text);
    std::istringstream in(plain);
    std::string pattern;
    int words = 0, numbers = 0;
    for (std::string w; in >> w;) {
        const bool number = std::all_of(w.begin(), w.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
        if (number) ++numbers;
        else if (std::all_of(w.begin(), w.end(), [](unsigned char c) { return std::isalpha(c) || c == '-'; })) ++words;
        else return std::nullopt;
        std::string escaped;
        for (const char c : w) escaped += std::isalnum(static_cast<unsigned char>(c)) ? std::string(1, c) : std::string("\\") + c;
        pattern += (pattern.empty() ? "" : " ") + (number ? std::string("[0-9]+") : escaped);
    }
    if (numbers == 0 || words < 2) return std::nullopt;
    return std::regex("(^|[^a-z0-9-])" + pattern + "($|[^a-z0-9.])");
}

// How many questions use each term in the texts a candidate reads of them.
std::map<std::string, int> questionsUsingEachTerm(const Bank& bank)
{
    std::map<std::string, int> out;
    for (const auto& [qid, texts] : bank.seen) {
        std::set<std::string> all;
        for (const auto& s : texts) {
            const auto t = searchTerms(s.text);
            all.insert(t.begin(), t.end());
        }
        for (const auto& t : all) ++out[t];
    }
    return out;
}

std::set<std::string> minus(const std::set<std::string>& all, const std::set<std::string>& without)
{
    std::set<std::string> out;
    std::set_difference(all.begin(), all.end(), without.begin(), without.end(), std::inserter(out, out.end()));
    return out;
}

bool isBareNumber(const std::string& text)
{
    const std::string t = normalised(text);
    return !t.empty() && t.size() <= 3 && std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// A key whose text has two words or more, or holds a value, is stated by a
// text that holds it word for word.
bool statableAsPhrase(const std::string& text)
{
    const auto t = searchTerms(text);
    return !t.empty() && !isBareNumber(text) && (wordCount(text) >= 2 || std::any_of(t.begin(), t.end(), isValue));
}

// Every key of the bank as the search looks for it: each choice key beside
// its item's other options, each label to drag or word to type beside the
// others offered, each typed blank with the statement it completes, and each
// pair a candidate builds.
std::vector<SoughtKey> soughtKeys(const Bank& bank)
{
    const auto used = questionsUsingEachTerm(bank);
    const int questions = static_cast<int>(bank.seen.size());
    const auto common = [&](const std::string& t) {
        const auto it = used.find(t);
        return it != used.end() && it->second * kCommonTermOneIn > questions && !isValue(t);
    };
    const auto rare = [&](const std::string& t) {
        const auto it = used.find(t);
        return isValue(t) || (it != used.end() && it->second <= kRareTermQuestions);
    };
    std::map<std::string, std::string> itemTexts;
    for (const auto& c : bank.choices) itemTexts[c.id] = c.text;
    const auto subjectOf = [&](const std::string& qid, const std::string& itemId) {
        std::string all;
        if (const auto it = bank.stemTexts.find(qid); it != bank.stemTexts.end())
            for (const auto& t : it->second) all += t + " ";
        if (itemId != qid && itemTexts.count(itemId)) all += itemTexts[itemId];
        return searchTerms(all);
    };
    const auto finish = [&](SoughtKey k, const std::string& itemId, const std::vector<std::string>& otherTexts) {
        const auto own = searchTerms(k.text);
        std::set<std::string> rest;
        for (const auto& o : otherTexts) {
            const auto t = searchTerms(o);
            rest.insert(t.begin(), t.end());
            k.others.push_back(minus(t, own));
            if (statableAsPhrase(o)) k.otherPhrases.push_back(normalised(o));
        }
        std::set<std::string> telling = minus(own, rest);
        std::set<std::string> uncommon;
        std::copy_if(telling.begin(), telling.end(), std::inserter(uncommon, uncommon.end()), [&](const std::string& t) { return !common(t); });
        // Words every other question uses say nothing beside a value, but
        // stay where a key has no value to tell it by.
        const bool valued = std::any_of(telling.begin(), telling.end(), isValue);
        k.telling = uncommon.empty() || valued ? telling : uncommon;
        k.terms = own;
        // A bare number of a few digits ("30", "128") stands in too many
        // texts to name a subject by itself.
        k.specific = !isBareNumber(k.text) && std::any_of(k.telling.begin(), k.telling.end(), rare);
        if (statableAsPhrase(k.text)) k.phrases.push_back(normalised(k.text));
        if (const auto form = commandForm(k.text)) {
            k.forms.push_back(*form);
            for (const auto& o : otherTexts)
                if (const auto other = commandForm(o)) k.otherForms.push_back(*other);
        }
        k.subject = minus(subjectOf(k.qid, itemId), own);
        return k;
    };
    std::vector<SoughtKey> out;
    for (const auto& item : bank.choices) {
        int n = 0;
        for (const auto& o : item.options) {
            ++n;
            if (!o.correct || isBareNumber(o.text)) continue;
            std::vector<std::string> others;
            for (const auto& other : item.options)
                if (&other != &o) others.push_back(other.text);
            out.push_back(finish(SoughtKey{item.id + "/" + std::to_string(n), questionOf(item.id), o.text}, item.id, others));
        }
        // The keys of an item together, each named by a word of its own in
        // one text without the distractors ("CHAP" and "PAP"), give the item
        // away whatever the text speaks of.
        const auto keys = std::count_if(item.options.begin(), item.options.end(),
                                        [](const Option& o) { return o.correct && !isBareNumber(o.text); });
        if (keys < 2) continue;
        SoughtKey all{item.id + "/keys", questionOf(item.id)};
        bool specific = true;
        for (auto k = out.end() - keys; k != out.end(); ++k) {
            specific = specific && k->specific;
            all.text += (all.text.empty() ? "" : ", ") + k->text;
            all.parts.push_back(k->telling);
            all.telling.insert(k->telling.begin(), k->telling.end());
        }
        for (const auto& o : item.options)
            if (!o.correct) {
                all.others.push_back(minus(searchTerms(o.text), all.telling));
                if (statableAsPhrase(o.text)) all.otherPhrases.push_back(normalised(o.text));
            }
        if (specific) out.push_back(all);
    }
    for (const auto& key : bank.keys)
        if (!isSmallNumber(key.text)) out.push_back(finish(SoughtKey{key.id, key.qid, key.text}, key.qid, key.others));
    for (const auto& answer : bank.typedAnswers) {
        // A typed word is given by the statement it completes, not by the
        // word alone ("access" stands in many texts, "switchport mode access"
        // in none but its own).
        SoughtKey k = finish(SoughtKey{answer.id, answer.qid, answer.keyword}, answer.qid, {});
        k.phrases = {normalised(answer.statement)};
        k.telling.clear();
        // A value typed beside values ("/30 = 255.255.255.252") is stated by
        // a text that holds them all, in any order.
        if (isValue(answer.keyword)) {
            std::istringstream words(answer.statement);
            for (std::string w; words >> w;)
                if (hasDigit(w)) k.words.push_back(w);
        }
        out.push_back(k);
    }
    for (const auto& fact : bank.facts) {
        int pair = 0;
        for (const auto& key : fact.keys)
            if (key.kind == FactKey::Pair) {
                SoughtKey k{fact.id + "/pair" + std::to_string(++pair), fact.qid, key.text};
                k.telling = key.left;
                k.telling.insert(key.right.begin(), key.right.end());
                std::set<std::string> uncommon;
                std::copy_if(k.telling.begin(), k.telling.end(), std::inserter(uncommon, uncommon.end()),
                             [&](const std::string& t) { return !common(t); });
                if (!uncommon.empty()) k.telling = uncommon;
                k.specific = std::any_of(k.telling.begin(), k.telling.end(), rare);
                k.subject = minus(subjectOf(fact.qid, fact.qid), k.telling);
                out.push_back(k);
            }
    }
    return out;
}

// What a text gives of a key, or nothing: the key word for word, every word
// that states it, or every term that tells it apart (and none of an other
// option's, a text naming all the options tells nothing) in a text about the
// same subject.
std::optional<std::string> givenBy(const SoughtKey& key, const std::string& text, bool sameQuestion)
{
    const std::string plain = normalised(text);
    const auto shown = searchTerms(text);
    // A text that names every other option beside the key (a list of them
    // all, or a comparison) does not single the key out.
    const auto namesEveryOther = [&] {
        const bool phrases = !key.otherPhrases.empty() && std::all_of(key.otherPhrases.begin(), key.otherPhrases.end(),
                                                                      [&](const std::string& p) { return statesPhrase(plain, p); });
        const bool terms = std::any_of(key.others.begin(), key.others.end(), [](const auto& o) { return !o.empty(); }) &&
                           std::all_of(key.others.begin(), key.others.end(), [&](const std::set<std::string>& o) {
                               return std::includes(shown.begin(), shown.end(), o.begin(), o.end());
                           });
        return phrases || terms;
    };
    const auto holdsAll = [&](const std::set<std::string>& t) { return std::includes(shown.begin(), shown.end(), t.begin(), t.end()); };
    if (!key.parts.empty()) {
        if (!std::all_of(key.parts.begin(), key.parts.end(), holdsAll) || namesEveryOther()) return std::nullopt;
        return "all its keys";
    }
    const std::size_t about = sharedTerms(minus(shown, key.telling), key.subject);
    // A key of a few words is told word for word only in a text about its
    // subject; a longer one states its fact wherever it stands.
    for (const auto& p : key.phrases)
        if (statesPhrase(plain, p) && (sameQuestion || about >= 1 || wordCount(p) > kTermWords) && !namesEveryOther())
            return "word for word";
    for (const auto& form : key.forms)
        if (std::regex_search(plain, form) && (sameQuestion || about >= 1) && !namesEveryOther() &&
            std::none_of(key.otherForms.begin(), key.otherForms.end(), [&](const std::regex& o) { return std::regex_search(plain, o); }))
            return "by its form";
    if (!key.words.empty() && std::all_of(key.words.begin(), key.words.end(), [&](const std::string& w) { return holdsWord(text, w); }))
        return "by its values";
    if (key.telling.empty() || !holdsAll(key.telling)) return std::nullopt;
    // A sentence is told by a text that holds most of it, not by the one
    // word that sets it apart from the other options.
    if (wordCount(key.text) > kTermWords && sharedTerms(shown, key.terms) * 100 < key.terms.size() * kSentenceSharePercent)
        return std::nullopt;
    if (!sameQuestion && about < (key.specific ? 1u : kSameSubjectTerms)) return std::nullopt;
    if (namesEveryOther()) return std::nullopt;
    std::string by;
    for (const auto& t : key.telling) by += (by.empty() ? "\"" : " \"") + t + "\"";
    return "by " + by;
}

// Overlaps a reviewer has read and accepted: the question whose text holds
// another question's key, the key, and why that gives nothing away.
struct AcceptedOverlap {
    const char* qid;
    const char* key;
    const char* reason;
};

const AcceptedOverlap kAcceptedOverlaps[] = {
    {"Q331", "Q100/4", "names the physical layer by its data unit (bits); says nothing of voltages, connectors or cables"},
    {"Q235", "Q105/1", "a PPP shared secret, not the enable secret; says nothing of which enable password wins"},
    {"Q39", "Q109/2", "lists the upper OSI layers by name only; says nothing of formatting, compression or encryption"},
    {"Q141", "Q112/1", "names passwords in general; says nothing of which vty commands ask for a line password"},
    {"Q311", "Q112/1", "names passwords in general; says nothing of which vty commands ask for a line password"},
    {"Q99", "Q112/1", "names passwords in general; says nothing of which vty commands ask for a line password"},
    {"Q141", "Q112/4", "\"login local\" and \"logins\" are not the plain login command the vty lines need with a password"},
    {"Q206", "Q112/4", "\"login local\" and \"logins\" are not the plain login command the vty lines need with a password"},
    {"Q142", "Q116/2", "encapsulation of a serial link (PPP or HDLC), not the name of the process that adds headers"},
    {"Q10", "Q123/1", "speaks of the destination MAC address a switch reads; does not list the fields of an Ethernet II header"},
    {"Q136", "Q123/1", "speaks of the destination MAC address a switch reads; does not list the fields of an Ethernet II header"},
    {"Q17", "Q123/1", "speaks of the destination MAC address a switch reads; does not list the fields of an Ethernet II header"},
    {"Q25", "Q123/1", "speaks of the destination MAC address a switch reads; does not list the fields of an Ethernet II header"},
    {"Q3", "Q123/1", "speaks of the destination MAC address a switch reads; does not list the fields of an Ethernet II header"},
    {"Q133", "Q126/4", "names show ip interface brief as an option or a sibling command; says nothing of what it lists"},
    {"Q134", "Q126/4", "names show ip interface brief as an option or a sibling command; says nothing of what it lists"},
    {"Q322", "Q127/5", "\"protect\" in its plain sense (a password protects a mode), not a violation mode"},
    {"Q234", "Q131/3", "names EIGRP in another sense; says nothing of the route code D"},
    {"Q96", "Q131/3", "names EIGRP in another sense; says nothing of the route code D"},
    {"Q126", "Q134/3", "names show ip interface brief, which lists no VLANs"},
    {"Q331", "Q18/4", "names the transport layer by its data unit (segments); says nothing of reliability or flow control"},
    {"Q129", "Q201.1", "names the DNS server of its own option; says nothing of what DNS does"},
    {"Q153", "Q204.1", "speaks of blocking ports or traffic; says nothing of which state only receives BPDUs"},
    {"Q22", "Q204.1", "speaks of blocking ports or traffic; says nothing of which state only receives BPDUs"},
    {"Q221", "Q204.1", "speaks of blocking ports or traffic; says nothing of which state only receives BPDUs"},
    {"Q135", "Q204.3", "a switch that learns addresses; says nothing of the port state in which it learns them"},
    {"Q153", "Q204.4", "forwarding in its everyday sense; says nothing of the four port states of the blanks"},
    {"Q168", "Q204.4", "forwarding in its everyday sense; says nothing of the four port states of the blanks"},
    {"Q17", "Q204.4", "forwarding in its everyday sense; says nothing of the four port states of the blanks"},
    {"Q138", "Q21/3", "gives the distance of RIP alone; does not compare it with OSPF"},
    {"Q311", "Q213.1", "R1's Serial0 of the OSPF lab holds 10.1.1.1; Q213's gateway is read from its own picture"},
    {"Q314", "Q213.1", "R1's Serial0 of the OSPF lab holds 10.1.1.1; Q213's gateway is read from its own picture"},
    {"Q323", "Q213.1", "R1's Serial0 of the OSPF lab holds 10.1.1.1; Q213's gateway is read from its own picture"},
    {"Q333", "Q213.1", "R1's Serial0 of the OSPF lab holds 10.1.1.1; Q213's gateway is read from its own picture"},
    {"Q215", "Q216.1", "another network numbered 192.168.20.0; Q216 reads its destination from its own picture"},
    {"Q312", "Q216.1", "another network numbered 192.168.20.0; Q216 reads its destination from its own picture"},
    {"Q63", "Q218.1", "defines the outside terms only; \"inside\" and \"local\" stand apart"},
    {"Q63", "Q218.2", "defines the outside terms only; \"inside\" and \"global\" stand apart"},
    {"Q90", "Q226/pair2", "172.16.8.0 is the start of another block here; Q226's own tree names 172.16.8.0/21"},
    {"Q58", "Q227/pair4", "the untagged native VLAN of a trunk, not an access port"},
    {"Q225", "Q231.5", "names HTTP, not HTTPS; the search reads a final s as a plural"},
    {"Q75", "Q231.5", "names HTTP, not HTTPS; the search reads a final s as a plural"},
    {"Q87", "Q231.5", "names HTTP, not HTTPS; the search reads a final s as a plural"},
    {"Q31", "Q236.2", "a registry that hands out IPv4 blocks; says nothing of IPv6 prefix lengths"},
    {"Q103", "Q236/pair1", "uses a /64 for one subnet, as every IPv6 example does; says nothing of the other three lengths"},
    {"Q161", "Q236/pair1", "uses a /64 for one subnet, as every IPv6 example does; says nothing of the other three lengths"},
    {"Q217", "Q236/pair1", "uses a /64 for one subnet, as every IPv6 example does; says nothing of the other three lengths"},
    {"Q224", "Q236/pair1", "uses a /64 for one subnet, as every IPv6 example does; says nothing of the other three lengths"},
    {"Q54", "Q236/pair1", "uses a /64 for one subnet, as every IPv6 example does; says nothing of the other three lengths"},
    {"Q10", "Q25/1", "the question is about a switch and must name it; says nothing of the layer it works at"},
    {"Q145", "Q25/1", "the question is about a switch and must name it; says nothing of the layer it works at"},
    {"Q163", "Q28/2", "another network numbered 10.1.1.0/24; says nothing of longest-prefix matching"},
    {"Q21", "Q28/2", "another network numbered 10.1.1.0/24; says nothing of longest-prefix matching"},
    {"Q304", "Q28/2", "another network numbered 10.1.1.0/24; says nothing of longest-prefix matching"},
    {"Q70", "Q30/1", "a source port of a TCP or UDP session; says nothing of which fields the two headers share"},
    {"Q168", "Q30/4", "a checksum of another header (IPv6, IP); says nothing of TCP and UDP"},
    {"Q52", "Q30/4", "a checksum of another header (IPv6, IP); says nothing of TCP and UDP"},
    {"Q312", "Q312.1/3", "the lab description names the VLANs; it does not say which port is in which"},
    {"Q311", "Q314.1/4", "names R2's Serial1, a link that is up; says nothing of R1's Serial1"},
    {"Q314", "Q314.1/4", "names R2's Serial1, a link that is up; says nothing of R1's Serial1"},
    {"Q323", "Q314.1/4", "names R2's Serial1, a link that is up; says nothing of R1's Serial1"},
    {"Q333", "Q314.1/4", "names R2's Serial1, a link that is up; says nothing of R1's Serial1"},
    {"Q18", "Q331.1", "names segments at the transport layer as the subject needs; Q331 asks all four units together"},
    {"Q4", "Q331.1", "names segments at the transport layer as the subject needs; Q331 asks all four units together"},
    {"Q52", "Q331.1", "names segments at the transport layer as the subject needs; Q331 asks all four units together"},
    {"Q219", "Q331.2", "names packets at Layer 3 as the subject needs; Q331 asks all four units together"},
    {"Q25", "Q331.2", "names packets at Layer 3 as the subject needs; Q331 asks all four units together"},
    {"Q219", "Q331.3", "names frames as every switching text must; Q331 asks all four units together"},
    {"Q25", "Q331.3", "names frames as every switching text must; Q331 asks all four units together"},
    {"Q4", "Q331.3", "names frames as every switching text must; Q331 asks all four units together"},
    {"Q47", "Q331.3", "names frames as every switching text must; Q331 asks all four units together"},
    {"Q94", "Q331.3", "names frames as every switching text must; Q331 asks all four units together"},
    {"Q25", "Q331.4", "names bits at Layer 1 as the subject needs; Q331 asks all four units together"},
    {"Q109", "Q39/2", "names the OSI application layer; does not say which TCP/IP layer covers OSI layers 5 to 7"},
    {"Q109", "Q4/4", "names the network layer; says nothing of logical addressing or path selection"},
    {"Q331", "Q4/4", "names the network layer; says nothing of logical addressing or path selection"},
    {"Q46", "Q4/4", "names the network layer; says nothing of logical addressing or path selection"},
    {"Q331", "Q46/2", "names the physical layer; says nothing of the TCP/IP network access layer"},
    {"Q331", "Q46/4", "names the data link layer; says nothing of the TCP/IP network access layer"},
    {"Q4", "Q46/4", "names the data link layer; says nothing of the TCP/IP network access layer"},
    {"Q119", "Q50/3", "a distractor that calls EIGRP link-state; says nothing of OSPF"},
    {"Q69", "Q51/3", "names DLCIs of a frame-relay map or LMI report; does not say what identifies a circuit on the local link"},
    {"Q97", "Q51/3", "names DLCIs of a frame-relay map or LMI report; does not say what identifies a circuit on the local link"},
    {"Q94", "Q52/3", "waiting for an acknowledgment; says nothing of how TCP orders segments"},
    {"Q205", "Q68/1", "gives OSPF's default timers; does not say which parameters neighbours must agree on"},
    {"Q312", "Q77/3", "the encapsulation of a trunk or a switch command; says nothing of the router subinterface command"},
    {"Q84", "Q77/3", "the encapsulation of a trunk or a switch command; says nothing of the router subinterface command"},
    {"Q158", "Q84/5", "names configuration modes or another switchport mode; the trunk keyword is not shown"},
    {"Q209", "Q84/5", "names configuration modes or another switchport mode; the trunk keyword is not shown"},
    {"Q58", "Q84/5", "names configuration modes or another switchport mode; the trunk keyword is not shown"},
    {"Q303", "Q86/1", "a lab that runs in area 0; says nothing of the backbone"},
    {"Q76", "Q92/1", "a pool translation; says nothing of the static form"},
    {"Q91", "Q98/1", "a client that synchronises; does not say that a client cannot create VLANs"},    {"Q139", "Q25/1", "the question is about a switch and must name it; says nothing of the layer it works at"},
    {"Q143", "Q37/1", "gives the default mask of Class B; says nothing of the first-octet ranges"},
    {"Q232", "Q72/3", "a /22 of another network; Q72 asks which prefix sums up its four /24 networks"},
    {"Q56", "Q72/3", "a /22 of another network; Q72 asks which prefix sums up its four /24 networks"},
    {"Q61", "Q72/3", "a /22 of another network; Q72 asks which prefix sums up its four /24 networks"},
};

bool accepted(const std::string& qid, const std::string& key)
{
    return std::any_of(std::begin(kAcceptedOverlaps), std::end(kAcceptedOverlaps),
                       [&](const AcceptedOverlap& a) { return qid == a.qid && key == a.key; });
}

// Every key against every text a candidate reads of every other question (its
// stem, options, labels, answer tree, pictures, network diagram with its
// device details, and the explanation Learn Mode and the review show), and
// against the network diagram of its own question, which the candidate sees
// beside the question before doing the work it asks for.
Failures noTextGivesAnotherQuestionsKey(const Bank& bank)
{
    Failures out;
    const auto labOf = [&](const std::string& qid) {
        const auto it = bank.labs.find(qid);
        return it == bank.labs.end() ? std::string("NA") : it->second;
    };
    for (const auto& key : soughtKeys(bank))
        for (const auto& [qid, texts] : bank.seen) {
            const bool same = qid == key.qid;
            if (accepted(qid, key.id)) continue;
            // What a lab shows is given away only by texts about the same lab.
            if (!same && labOf(key.qid) != "NA" && labOf(qid) != labOf(key.qid)) continue;
            for (const auto& seen : texts) {
                if (same && seen.place != Seen::Diagram) continue;
                if (const auto how = givenBy(key, seen.text, same)) {
                    out.push_back(qid + " gives \"" + key.text + "\", the key of " + key.id + ", in " + placeName(seen.place) +
                                  " (" + *how + ")");
                    break;
                }
            }
        }
    return out;
}

// ------------------------------------------------------------------ the console

namespace fs = std::filesystem;

// A private copy of the built application folder for the console (it writes
// files there), removed at the end.
class ConsoleFolder {
public:
    ConsoleFolder()
    {
        static std::mt19937_64 random{std::random_device{}()};
        folder_ = fs::temp_directory_path() / ("quillor-fairness-" + std::to_string(random()));
        const fs::path built = QUILLOR_APP_DIR;
        fs::create_directories(folder_);
        fs::copy_file(built / "commandsbackup.mdb", folder_ / "commandsbackup.mdb");
        fs::copy(built / "userconf_files", folder_ / "userconf_files", fs::copy_options::recursive);
        if (fs::exists(built / "showcommands.txt")) fs::copy_file(built / "showcommands.txt", folder_ / "showcommands.txt");
    }
    ~ConsoleFolder()
    {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    ConsoleFolder(const ConsoleFolder&) = delete;
    ConsoleFolder& operator=(const ConsoleFolder&) = delete;

    const fs::path& folder() const { return folder_; }

    // Types `keys` (simconsole's key lines) into a console with simconsole's
    // options (a lab, a question) and returns what it prints: the console
    // text as stored in a transcript, and a question's check.
    std::string type(const std::string& options, const std::string& keys) const
    {
        const fs::path input = folder_ / "keys.txt";
        const fs::path output = folder_ / "console.txt";
        std::ofstream(input, std::ios::binary) << keys;
        std::string cmd = std::string("\"") + SIMCONSOLE_EXE + "\" --raw --app \"" + folder_.string() + "\" " + options;
        cmd += " < \"" + input.string() + "\" > \"" + output.string() + "\" 2> \"" + (folder_ / "errors.txt").string() + "\"";
        if (std::system(cmd.c_str()) != 0) return {};
        std::ifstream in(output, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    fs::path folder_;
};

// simconsole's option that opens a lab ("NA": the default lab, no option).
std::string labOption(const std::string& lab) { return lab == "NA" ? std::string() : "--lab \"" + lab + "\""; }

// The most "--More--" pauses a show of the model answer makes.
constexpr int kShowPages = 20;

// The model answer as a candidate types it: Enter to start, then each
// expected command in order and an Enter (Spaces after a show), on its device (chosen in the diagram when the
// console is on another one; a host name the answer gives names the device
// from then on).
std::string modelAnswerKeys(const Simulation& sim)
{
    std::string keys = "\n";
    std::string device;
    for (const auto& c : sim.commands) {
        if (c.device != device) keys += "{DIAGRAM " + c.device + "}\n";
        device = c.device;
        const std::string typed = quillor::sidewindows::expectedCommandText(c);
        // The Enter after the command takes the default of any question the
        // console asks ("Destination filename [startup-config]?"), and Space
        // pages through a long show; at a prompt they only add blanks before
        // the next command.
        keys += typed.substr(0, typed.find_last_not_of(' ') + 1) + "\n\n";
        if (typed.rfind("show ", 0) == 0)
            for (int page = 0; page < kShowPages; ++page) keys += "{SPACE}\n";
        if (typed.rfind("hostname ", 0) == 0) device = typed.substr(9, typed.find(' ', 9) - 9);
    }
    return keys;
}

Failures everyModelAnswerPassesAtTheConsole(const Bank& bank)
{
    if (bank.simulations.empty() && bank.simletLabs.empty()) return {};
    const ConsoleFolder console;
    // The bank under test, for simconsole's --question.
    bank.saveTo(console.folder() / "Tarvex-Prelo.mdb");
    Failures out;
    // Graded as the simulator window grades it: by what the session did, as
    // simconsole --question prints it.
    for (const auto& sim : bank.simulations) {
        const std::string printed = console.type("--question " + sim.id.substr(1), modelAnswerKeys(sim));
        std::string missing;
        std::istringstream lines(printed);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("missing ", 0) == 0) missing += "\n    " + line.substr(8);
        if (sim.commands.empty()) out.push_back(sim.id + " has no model answer");
        else if (printed.find("verdict: ") == std::string::npos)
            out.push_back(sim.id + ": simconsole gives no verdict");
        else if (!missing.empty())
            out.push_back(sim.id + ": its model answer typed at the console does not pass; not found:" + missing);
    }
    // A simlet is answered by looking at its lab: the console must load it.
    for (const auto& [id, lab] : bank.simletLabs)
        if (console.type(labOption(lab), "\n").empty())
            out.push_back(id + ": the console does not open its lab " + lab);
    return out;
}

// The show commands of the console: every path of words (no placeholders)
// below "show" in the command tree of a router's or a switch's privileged mode.
std::vector<std::string> consoleShowCommands()
{
    static const std::vector<std::string> commands = [] {
        auto tree = Database::open((fs::path(QUILLOR_APP_DIR) / "commandsbackup.mdb").string(), Database::Mode::ReadOnly);
        std::vector<std::string> out;
        std::vector<std::pair<long long, std::string>> level;
        for (auto rs = tree->query("SELECT [index] FROM tblsublabcmds WHERE command = 'show' AND commandprompt = '#'");
             !rs.eof(); rs.moveNext())
            level.emplace_back(rs.integer(0), "show");
        for (int depth = 1; depth <= 4 && !level.empty(); ++depth) {
            std::vector<std::pair<long long, std::string>> next;
            const std::string sql =
                "SELECT [index], command FROM tblsublabcmds" + std::to_string(depth) + " WHERE ref = ? ORDER BY [index]";
            for (const auto& [index, words] : level)
                for (auto rs = tree->query(sql, {index}); !rs.eof(); rs.moveNext()) {
                    const std::string word = lower(rs.text(1));
                    if (word.empty() || word.front() == '<' || word == "end_cmd") continue;
                    next.emplace_back(rs.integer(0), words + " " + word);
                    out.push_back(words + " " + word);
                }
            level = std::move(next);
        }
        std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }();
    return commands;
}

// The IPv4 addresses written in a text ("10.2.2.0", "200.1.1.1" of "200.1.1.1/29").
std::vector<std::string> ipv4Addresses(const std::string& text)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])) || (i > 0 && (std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '.'))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.')) ++end;
        std::string word = text.substr(i, end - i);
        while (!word.empty() && word.back() == '.') word.pop_back();
        if (std::count(word.begin(), word.end(), '.') == 3) out.push_back(word);
        i = end;
    }
    return out;
}

// Where the sentence that holds `at` ends: at a full stop followed by a blank
// and a capital letter, or at the end of the text.
std::size_t sentenceEnd(const std::string& text, std::size_t at)
{
    for (auto dot = text.find(". ", at); dot != std::string::npos; dot = text.find(". ", dot + 1))
        if (dot + 2 < text.size() && std::isupper(static_cast<unsigned char>(text[dot + 2]))) return dot;
    return text.size();
}

// What an explanation quotes from the console: each show command it names,
// with the texts in double quotes that follow it up to the next command, and
// the IPv4 addresses that follow it in its sentence (the values it says the
// command lists).
std::vector<std::pair<std::string, std::vector<std::string>>> quotedOutput(const std::string& explanation)
{
    const std::string text = lower(explanation);
    std::map<std::size_t, std::string> named;   // where each command stands
    for (const auto& command : consoleShowCommands())
        for (auto at = text.find(command); at != std::string::npos; at = text.find(command, at + 1)) {
            const std::size_t end = at + command.size();
            const bool whole = (at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]))) &&
                               (end == text.size() || !std::isalnum(static_cast<unsigned char>(text[end])));
            const bool inside = std::any_of(named.begin(), named.end(), [&](const auto& n) {
                return at >= n.first && at < n.first + n.second.size();
            });
            if (whole && !inside) named.emplace(at, command);
        }
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    for (auto it = named.begin(); it != named.end(); ++it) {
        const std::size_t until = std::next(it) == named.end() ? explanation.size() : std::next(it)->first;
        std::vector<std::string> quotes;
        for (auto open = explanation.find('"', it->first); open != std::string::npos && open < until;) {
            const auto close = explanation.find('"', open + 1);
            if (close == std::string::npos) break;
            quotes.push_back(explanation.substr(open + 1, close - open - 1));
            open = explanation.find('"', close + 1);
        }
        const std::size_t start = it->first + it->second.size();
        const std::size_t end = std::min(until, sentenceEnd(explanation, it->first));
        for (const auto& address : ipv4Addresses(explanation.substr(start, end - start)))
            if (std::find(quotes.begin(), quotes.end(), address) == quotes.end()) quotes.push_back(address);
        if (!quotes.empty()) out.emplace_back(it->second, quotes);
    }
    return out;
}

// The passwords a device of a lab file asks for: the console line's and the
// privileged mode's (the secret before the password); empty when none.
std::pair<std::string, std::string> labPasswords(const std::string& lab, const std::string& device)
{
    std::ifstream in(fs::path(QUILLOR_APP_DIR) / "userconf_files" / lab);
    std::string line, console, enable, secret;
    bool inDevice = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '<') {
            if (inDevice) break;
            inDevice = line == "<" + device + ">";
            continue;
        }
        if (!inDevice) continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string name = line.substr(0, colon), value = line.substr(colon + 1);
        if (value == "nill" || value == "NA") continue;
        if (name == "lineconsole_pass") console = value;
        if (name == "enable_password") enable = value;
        if (name == "secret_password") secret = value;
    }
    return {console, secret.empty() ? enable : secret};
}

// The devices an explanation speaks of ("R3", "SW1"), in the order they first appear.
std::vector<std::string> devicesNamed(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) {
        while (!w.empty() && std::ispunct(static_cast<unsigned char>(w.back()))) w.pop_back();
        const bool device = (w.size() == 2 && w[0] == 'R' && std::isdigit(static_cast<unsigned char>(w[1]))) ||
                            (w.size() == 3 && w.rfind("SW", 0) == 0 && std::isdigit(static_cast<unsigned char>(w[2])));
        if (device && std::find(out.begin(), out.end(), w) == out.end()) out.push_back(w);
    }
    return out;
}

// Blanks of every kind and length as one blank.
std::string oneBlank(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (blank && !out.empty() && out.back() == ' ') continue;
        out += blank ? ' ' : c;
    }
    return lower(out);
}

// An explanation tells what the console shows: each text it quotes from a
// show command must be printed by that command on the question's lab (after
// the model answer of a simulation), on a device the explanation names or
// else the one the console opens on.
Failures explanationsQuoteWhatTheConsolePrints(const Bank& bank)
{
    std::map<std::string, const Simulation*> simulations;
    for (const auto& sim : bank.simulations) simulations[sim.id] = &sim;
    std::unique_ptr<ConsoleFolder> console;
    Failures out;
    for (const auto& q : bank.questions) {
        const auto quoted = quotedOutput(q.explanation);
        if (quoted.empty()) continue;
        if (!console) console = std::make_unique<ConsoleFolder>();
        const std::string lab = bank.labs.count(q.id) ? bank.labs.at(q.id) : "NA";
        const auto sim = simulations.find(q.id);
        // What the console shows before the show commands (the model answer
        // and its echo) is left out of the comparison.
        const std::string before = sim == simulations.end() ? "\n" : modelAnswerKeys(*sim->second) + "end\n";
        const std::size_t answered = console->type(labOption(lab), before).size();
        for (const auto& [command, quotes] : quoted) {
            std::string keys = before;
            auto devices = devicesNamed(q.explanation);
            if (devices.empty()) devices.push_back("");
            for (const auto& device : devices) {
                const auto [line, enable] = lab == "NA" ? std::pair<std::string, std::string>{} : labPasswords(lab, device);
                if (!device.empty()) keys += "{DIAGRAM " + device + "}\n";
                if (!line.empty()) keys += line + "\n";
                keys += "enable\n";
                if (!enable.empty()) keys += enable + "\n";
                keys += command + "\n";
                for (int page = 0; page < kShowPages; ++page) keys += "{SPACE}\n";
            }
            const std::string all = console->type(labOption(lab), keys);
            const std::string printed = oneBlank(all.substr(std::min(answered, all.size())));
            for (const auto& quote : quotes)
                if (printed.find(oneBlank(quote)) == std::string::npos)
                    out.push_back(q.id + ": its explanation quotes \"" + quote + "\" from " + command +
                                  ", which the console does not print on " + (lab == "NA" ? "the default lab" : lab));
        }
    }
    return out;
}

// ------------------------------------------------------------------ the tagged facts

// Whether `text` holds `word` where no letter or digit continues it on a side
// on which the word itself ends in one ("/30" stands in "10.0.12.0/30", "30"
// does not stand in "300"), in any case and with blanks of any kind.
bool holdsWord(const std::string& text, const std::string& word)
{
    const std::string t = oneBlank(text), w = oneBlank(word);
    if (w.empty()) return false;
    const auto alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    for (auto at = t.find(w); at != std::string::npos; at = t.find(w, at + 1)) {
        const std::size_t end = at + w.size();
        if (alnum(w.front()) && at > 0 && alnum(t[at - 1])) continue;
        if (alnum(w.back()) && end < t.size() && alnum(t[end])) continue;
        return true;
    }
    return false;
}

// Each fact is asked by one item, and the tags read without a fault.
Failures everyFactIsAskedOnce(const Bank& bank)
{
    Failures out = bank.tags.errors;
    for (const auto& f : bank.tags.facts) {
        if (f.askedBy.size() == 1) continue;
        std::string items;
        for (const auto& id : f.askedBy) items += (items.empty() ? "" : " and ") + id;
        out.push_back("fact " + f.name + " is asked by " + (items.empty() ? std::string("nothing") : items));
    }
    return out;
}

// No text a candidate reads tells a fact another item asks: no text of
// another question (its stem, options, labels, pictures, diagram or
// explanation), and none of what the asking question itself shows beside its
// options (its stem, pictures and diagram).
Failures noTextTellsAnotherOnesFact(const Bank& bank)
{
    Failures out;
    for (const auto& f : bank.tags.facts)
        for (const auto& item : f.askedBy) {
            const std::string asking = questionOf(item);
            for (const auto& [qid, texts] : bank.seen)
                for (const auto& seen : texts) {
                    if (qid == asking && seen.place != Seen::Stem && seen.place != Seen::Picture && seen.place != Seen::Diagram)
                        continue;
                    for (const auto& words : f.toldBy)
                        if (std::all_of(words.begin(), words.end(), [&](const std::string& w) { return holdsWord(seen.text, w); })) {
                            std::string told;
                            for (const auto& w : words) told += (told.empty() ? "\"" : " ... \"") + w + "\"";
                            out.push_back(qid + " tells " + told + " in " + placeName(seen.place) + ", the fact " + f.name +
                                          " that " + item + " asks");
                            break;
                        }
                }
        }
    return out;
}

// Each claim of an explanation holds at the console: the explanation still
// says it, and the typed lines make the console print what the claim says
// and nothing it says the console does not print.
Failures explanationsSayWhatTheConsoleDoes(const Bank& bank)
{
    if (bank.tags.claims.empty()) return {};
    const ConsoleFolder console;
    Failures out;
    for (const auto& c : bank.tags.claims) {
        const auto q = std::find_if(bank.questions.begin(), bank.questions.end(), [&](const Question& q) { return q.id == c.qid; });
        if (q == bank.questions.end() || !holdsWord(q->explanation, c.says)) {
            out.push_back(c.qid + ": its explanation no longer says \"" + c.says + "\" (claim of facts.txt:" +
                          std::to_string(c.line) + ")");
            continue;
        }
        std::string keys = "\n";
        if (!c.device.empty()) keys += "{DIAGRAM " + c.device + "}\n";
        for (const auto& t : c.typed) {
            keys += t + "\n";
            if (t.rfind("show ", 0) == 0)
                for (int page = 0; page < kShowPages; ++page) keys += "{SPACE}\n";
        }
        const std::string printed = oneBlank(console.type(labOption(c.lab), keys));
        const std::string where = c.qid + ": its explanation says \"" + c.says + "\", but at the console";
        for (const auto& p : c.prints)
            if (printed.find(oneBlank(p)) == std::string::npos) out.push_back(where + " nothing prints \"" + p + "\"");
        for (const auto& p : c.doesNotPrint)
            if (printed.find(oneBlank(p)) != std::string::npos) out.push_back(where + " it prints \"" + p + "\"");
    }
    return out;
}

// The line of a blank names no label by a word of its family ("listens" for
// "Listening", "forwards" for "Forwarding"): the candidate would drag by the
// word, not by the fact. Words of five letters or more are compared by their
// first five.
constexpr std::size_t kFamilyLetters = 5;

std::vector<std::string> longWords(const std::string& text)
{
    std::vector<std::string> out;
    std::string word;
    for (const char c : text + " ") {
        if (std::isalpha(static_cast<unsigned char>(c))) word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else {
            if (word.size() >= kFamilyLetters) out.push_back(word);
            word.clear();
        }
    }
    return out;
}

Failures noBlankLineHintsALabel(const Bank& bank)
{
    Failures out;
    for (const auto& [qid, question] : bank.blankTexts) {
        const auto& [text, labels] = question;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (line.find(kBlank) == std::string::npos) continue;
            for (const auto& word : longWords(line))
                for (const auto& label : labels)
                    for (const auto& labelWord : longWords(label))
                        if (word.compare(0, kFamilyLetters, labelWord, 0, kFamilyLetters) == 0)
                            out.push_back(qid + ": a blank's line says \"" + word + "\", like the label \"" + label + "\"");
        }
    }
    return out;
}

// The bank speaks of the console's devices as routers and switches of their
// own: no text points at a maker or a family of products that it does not
// (and may not) name.
Failures noTextPointsAtAMaker(const Bank& bank)
{
    Failures out;
    for (const auto& [qid, texts] : bank.seen)
        for (const auto& seen : texts)
            for (const char* words : {"maker", "makers", "vendor", "vendors", "this family", "router family", "family's"})
                if (holdsWord(seen.text, words)) out.push_back(qid + " speaks of \"" + words + "\" in " + placeName(seen.place));
    return out;
}

Failures everyQuestionIsExplained(const Bank& bank)
{
    Failures out;
    for (const auto& q : bank.questions)
        if (!q.hasExplanation) out.push_back(q.id + " has no explanation");
    return out;
}

struct Rule {
    const char* name;
    Failures (*check)(const Bank&);
};

const Rule kRules[] = {
    {"NoTwoQuestionsWithNearlyTheSameText", noTwoQuestionsAlike},
    {"ChoiceItemsMarkAsManyKeysAsTheyAskFor", asksForAsManyAsItMarks},
    {"KeyIsTheLongestOptionInAtMostAThirdOfSingleChoiceItems", keyIsRarelyTheLongestOption},
    {"KeyIsAtMostThirtyPercentLongerThanTheLongestDistractor", keyIsNotMuchLongerThanTheDistractors},
    {"MultipleChoiceKeysAreNotAllLongerThanEveryDistractor", multipleChoiceKeysAreNotAllLongerThanTheDistractors},
    {"KeysStandInEveryPosition", keysStandInEveryPosition},
    {"NoQuestionShowsAnotherOnesTypedAnswer", noQuestionShowsAnotherOnesTypedAnswer},
    {"NoPictureShowsAnotherOnesKey", noPictureShowsAnotherOnesKey},
    {"NoStemStatesItsOwnKey", noStemStatesItsOwnKey},
    {"NoTwoQuestionsTestTheSameFact", noTwoQuestionsTestTheSameFact},
    {"NoTextStatesAnotherOnesKey", noTextStatesAnotherOnesKey},
    {"NoTextGivesAnotherQuestionsKey", noTextGivesAnotherQuestionsKey},
    {"ExplanationsQuoteWhatTheConsolePrints", explanationsQuoteWhatTheConsolePrints},
    {"EverySimulationsModelAnswerPassesAtTheConsole", everyModelAnswerPassesAtTheConsole},
    {"EveryQuestionHasAnExplanation", everyQuestionIsExplained},
    {"EveryFactIsAskedByOneItem", everyFactIsAskedOnce},
    {"NoTextTellsAFactAnotherItemAsks", noTextTellsAnotherOnesFact},
    {"ExplanationsSayWhatTheConsoleDoes", explanationsSayWhatTheConsoleDoes},
    {"NoBlankLineHintsALabel", noBlankLineHintsALabel},
    {"NoTextPointsAtAMaker", noTextPointsAtAMaker},
};

void PrintTo(const Rule& r, std::ostream* os) { *os << r.name; }

const Rule& rule(const std::string& name)
{
    for (const auto& r : kRules)
        if (name == r.name) return r;
    throw std::invalid_argument("no rule " + name);
}

std::string listed(const Failures& failures)
{
    std::string out;
    for (const auto& f : failures) out += "\n  " + f;
    return out;
}

// ------------------------------------------------------------------ the built bank

class BuiltBank : public ::testing::TestWithParam<Rule> {};

TEST_P(BuiltBank, KeepsTheRule)
{
    auto db = Database::open(quillor::bank::testing::templateBankPath().string(), Database::Mode::ReadOnly);
    const Bank bank = readBank(*db, builtFactTags());
    ASSERT_FALSE(bank.choices.empty());
    const Failures failures = GetParam().check(bank);
    EXPECT_TRUE(failures.empty()) << failures.size() << " found:" << listed(failures);
}

INSTANTIATE_TEST_SUITE_P(Fairness, BuiltBank, ::testing::ValuesIn(kRules),
                         [](const ::testing::TestParamInfo<Rule>& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ hardware addresses

// Every hardware address written in the data a candidate reads (the bank,
// help pages, show templates, lab files and the texts of pictures) is locally
// administered: the second-lowest bit of its first octet is set, so it lies in
// no block assigned to a maker. Group addresses (lowest bit set) belong to
// protocols and pass. An address is written "0200.5e00.0105" or
// "02:1A:2B:3C:4D:5E". One line per address found: file, line and address.
Failures universalAddressesIn(const fs::path& data)
{
    static const std::set<std::string> read{".sql", ".htm", ".html", ".txt", ".con", ".exp", ".pic"};
    static const std::regex address(R"((^|[^0-9A-Fa-f.:])([0-9A-Fa-f]{2})([0-9A-Fa-f]{2}\.[0-9A-Fa-f]{4}\.[0-9A-Fa-f]{4}|(?:[:-][0-9A-Fa-f]{2}){5})(?![0-9A-Fa-f.:]))");
    Failures out;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (!entry.is_regular_file() || !read.count(entry.path().extension().string())) continue;
        std::ifstream in(entry.path());
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            for (std::sregex_iterator m(line.begin(), line.end(), address), end; m != end; ++m) {
                const unsigned first = static_cast<unsigned>(std::stoul((*m)[2].str(), nullptr, 16));
                if ((first & 0x03) == 0)
                    out.push_back(fs::relative(entry.path(), data).generic_string() + ":" + std::to_string(number) + " writes " +
                                  (*m)[2].str() + (*m)[3].str());
            }
        }
    }
    return out;
}

TEST(BuiltData, WritesOnlyLocallyAdministeredHardwareAddresses)
{
    const Failures failures = universalAddressesIn(fs::path(QUILLOR_SOURCE_DIR) / "data");
    EXPECT_TRUE(failures.empty()) << failures.size() << " found:" << listed(failures);
}

// A data folder with a universally administered address in each kind of file
// a candidate reads, beside locally administered and group addresses and
// words that only look like addresses.
TEST(HardwareAddresses, AreFoundInEveryKindOfFileUnlessLocallyAdministered)
{
    const fs::path data = fs::temp_directory_path() / ("quillor-addresses-" + std::to_string(std::random_device{}()));
    const std::vector<std::pair<std::string, std::string>> files{
        {"bank/40-questions.sql", "INSERT INTO Questions VALUES (1, 'The MAC address A4:1A:2B:3C:4D:5E');\n"
                                  "INSERT INTO Questions VALUES (2, 'The MAC address 02:1A:2B:3C:4D:5E');"},
        {"help/index.htm", "<p>0200.5e00.0105 and 0100.5e00.0005</p>\n<p>f400.1111.2222</p>"},
        {"showcommands.txt", "  Hardware is KSC ethernet, address is 0e00.0c00.0001\n  address is 0c00.0c00.0001"},
        {"userconf_files/lab.con", "<mac information>\n0260.5c2b.1a01\n2001:DB8:ACAD:10::1\n10.1.1.1\n0010.7a60.1a02"},
        {"questionpictures/pictures/x.pic", "text 1 1 9 black 32768 / a8aa.2222.2222"},
    };
    for (const auto& [file, text] : files) {
        fs::create_directories((data / file).parent_path());
        std::ofstream(data / file) << text << "\n";
    }
    const std::string report = listed(universalAddressesIn(data));
    fs::remove_all(data);
    for (const char* expected : {"bank/40-questions.sql:1 writes A4:1A:2B:3C:4D:5E", "help/index.htm:2 writes f400.1111.2222",
                                 "showcommands.txt:2 writes 0c00.0c00.0001", "userconf_files/lab.con:5 writes 0010.7a60.1a02",
                                 "pictures/x.pic:1 writes a8aa.2222.2222"})
        EXPECT_NE(report.find(expected), std::string::npos) << expected << " in" << report;
    for (const char* passed : {"sql:2", "index.htm:1", "txt:1", "lab.con:2", "lab.con:3", "lab.con:4"})
        EXPECT_EQ(report.find(passed), std::string::npos) << passed << " in" << report;
}

// ------------------------------------------------------------------ each rule catches its fault

// A small bank that keeps every rule: three single-choice questions whose keys
// are not the longest option, one multiple-choice question, one testlet
// sub-question of each kind, a fill-in question and a router simulation.
const char* const kFairBank[] = {
    "INSERT INTO Questions (QId, CatInd, QName, QType, Expln) VALUES "
    "(1, 1, 'Which layer routes packets between networks?', 'S', 'The network layer chooses the path of each packet.'), "
    "(2, 1, 'How many bits does an IPv4 address hold?', 'S', 'Four octets of eight bits.'), "
    "(3, 1, 'Which port does HTTP use by default?', 'S', 'Web servers listen on port 80.'), "
    "(4, 1, 'Which two protocols carry data at the transport layer? (Choose two.)', 'M', 'TCP and UDP.'), "
    "(5, 1, 'A small office network is described in the scenario.', 'TL', 'Read the scenario first.'), "
    "(7, 1, 'Type the keyword that saves the configuration.' || char(13) || char(10) || "
    "'Router# copy running-config ***************', 'F1', 'It is written to NVRAM.')",
    "INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (7, 1, 'startup-config', 1)",
    "INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES "
    "(1, 1, 'Network layer', 1), (1, 2, 'Data link layer', 0), (1, 3, 'Session layer', 0), "
    "(2, 1, '32', 1), (2, 2, '128', 0), (2, 3, '48', 0), "
    "(3, 1, '80', 1), (3, 2, '443', 0), (3, 3, '21', 0), "
    "(4, 1, 'TCP', 1), (4, 2, 'UDP', 1), (4, 3, 'ARP', 0), (4, 4, 'ICMP', 0)",
    "INSERT INTO Questions (QId, CatInd, QName, QType, Expln) VALUES "
    "(9, 1, 'Router simulation: name the router.', 'SIM', 'hostname names the router: show running-config on R1 "
    "then lists \"hostname Edge\".')",
    "INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES (9, 'Name R1 Edge.', 'NA')",
    "INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, CmdVal1) VALUES "
    "(9, 1, 'enable', '>', 'R1', 'NA'), (9, 2, 'configure terminal', '#', 'R1', 'NA'), "
    "(9, 3, 'hostname <name>', '(config)#', 'R1', 'Edge')",
    "INSERT INTO Testlet_ScSubQus (SubQid, SubQname, subqtype, Qid) VALUES "
    "(1, 'Which device joins the office to the provider?', 'S', 5), "
    "(2, 'Which three settings does each office PC need? (Choose three.)', 'M', 5)",
    "INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES "
    "(5, 1, 1, 'A router', 1), (5, 1, 2, 'A hub', 0), (5, 1, 3, 'A bridge', 0), "
    "(5, 2, 1, 'An address', 1), (5, 2, 2, 'A mask', 1), (5, 2, 3, 'A gateway', 1), (5, 2, 4, 'A domain', 0)",
};

// What the fair bank's questions ask and a claim of its simulation's
// explanation that the console bears out.
const char* const kFairFacts = R"(
fact routing-layer
  asked Q1
  told "network layer"
fact ipv4-address-bits
  asked Q2
  told "IPv4" "32 bits"
claim Q9 on R1
  says "show running-config on R1"
  types "enable" "show running-config"
  prints "hostname R1"
  does not print "hostname Edge"
)";

struct FaultCase {
    const char* name;
    const char* rule;
    std::vector<const char*> sql;            // run on the fair bank
    std::vector<std::string> namedInReport;  // each must appear in the rule's report
    const char* facts = "";                  // tags beside those of the fair bank
};

const FaultCase kFaults[] = {
    {"FirstAndLastHostAsked", "NoTwoQuestionsWithNearlyTheSameText",
     {"UPDATE Questions SET QName = 'What is the first usable host address of the subnet 10.1.4.0/22?' WHERE QId = 2",
      "UPDATE Questions SET QName = 'What is the LAST usable host address of the subnet 10.1.4.0/22 ?' WHERE QId = 3"},
     {"Q2 and Q3"}},
    {"SubQuestionRepeatsAQuestion", "NoTwoQuestionsWithNearlyTheSameText",
     {"UPDATE Testlet_ScSubQus SET SubQname = 'Which layer routes packets between networks? (Choose two.)' WHERE SubQid = 2"},
     {"Q1 and Q5.2"}},
    {"TwoAskedThreeMarked", "ChoiceItemsMarkAsManyKeysAsTheyAskFor",
     {"UPDATE Answers SET CorrectAns = 1 WHERE QId = 4 AND [Index] = 3"}, {"Q4 asks for 2 options but marks 3"}},
    {"MultipleChoiceWithoutCount", "ChoiceItemsMarkAsManyKeysAsTheyAskFor",
     {"UPDATE Questions SET QName = 'Which protocols carry data at the transport layer?' WHERE QId = 4"},
     {"Q4 does not say how many"}},
    {"SingleChoiceWithTwoKeys", "ChoiceItemsMarkAsManyKeysAsTheyAskFor",
     {"UPDATE Answers SET CorrectAns = 1 WHERE QId = 2 AND [Index] = 3"}, {"Q2 is single choice but marks 2"}},
    {"SingleChoiceWithoutKey", "ChoiceItemsMarkAsManyKeysAsTheyAskFor",
     {"DELETE FROM Answers WHERE QId = 3"}, {"Q3 is single choice but marks 0"}},
    {"SingleChoiceAskingForTwo", "ChoiceItemsMarkAsManyKeysAsTheyAskFor",
     {"UPDATE Questions SET QName = QName || ' (Choose two.)' WHERE QId = 1"}, {"Q1 is single choice but asks"}},
    {"TestletSubQuestionMarksTooFew", "ChoiceItemsMarkAsManyKeysAsTheyAskFor",
     {"UPDATE Testlet_ScAns SET CorrectAns = 0 WHERE SubQid = 2 AND AnsId = 3"}, {"Q5.2 asks for 3 options but marks 2"}},
    {"KeyLongestInTwoOfFour", "KeyIsTheLongestOptionInAtMostAThirdOfSingleChoiceItems",
     {"UPDATE Answers SET Answer = 'The network layer' WHERE QId = 1 AND [Index] = 1",
      "UPDATE Answers SET Answer = '32 bits' WHERE QId = 2 AND [Index] = 1"},
     {"in 2 of 4", "Q1, Q2"}},
    {"KeyFarLongerThanEveryDistractor", "KeyIsAtMostThirtyPercentLongerThanTheLongestDistractor",
     {"UPDATE Answers SET Answer = 'Port 80 (HTTP)' WHERE QId = 3 AND [Index] = 1"},
     {"Q3: key of 14 characters, longest distractor 3"}},
    {"SimletKeyFarLongerThanEveryDistractor", "KeyIsAtMostThirtyPercentLongerThanTheLongestDistractor",
     {"INSERT INTO Questions (QId, CatInd, QName, QType, Expln) VALUES (6, 1, 'Configure the branch router.', 'SML', 'See the lab.')",
      "INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype) VALUES (6, 1, 'Which protocol runs on the branch link?', 'S')",
      "INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (6, 1, 1, 'PPP', 0), "
      "(6, 1, 2, 'HDLC with keepalives', 1), (6, 1, 3, 'X.25', 0)"},
     {"Q6.1: key of 20 characters, longest distractor 4"}},
    {"MultipleChoiceKeysLongerThanEveryDistractor", "MultipleChoiceKeysAreNotAllLongerThanEveryDistractor",
     {"UPDATE Answers SET Answer = 'TCP segments' WHERE QId = 4 AND [Index] = 1",
      "UPDATE Answers SET Answer = 'UDP datagrams' WHERE QId = 4 AND [Index] = 2"},
     {"Q4: every key is longer than every distractor (shortest key 12 characters, longest distractor 4)"}},
    {"OptionStatesATypedAnswer", "NoQuestionShowsAnotherOnesTypedAnswer",
     {"UPDATE Answers SET Answer = 'copy  running-config startup-config.' WHERE QId = 3 AND [Index] = 2"},
     {"Q3 shows \"copy running-config startup-config\", the typed answer of Q7.1"}},
    {"ScenarioStatesATypedAnswer", "NoQuestionShowsAnotherOnesTypedAnswer",
     {"INSERT INTO Testlet_ScmQus (Qid, Scenario, NoofQus, Exp_Path) VALUES "
      "(5, 'The office router runs COPY RUNNING-CONFIG STARTUP-CONFIG each night.', 2, 'NA')"},
     {"Q5 shows"}},
    {"MultipleChoiceKeyFarLongerThanEveryDistractor", "KeyIsAtMostThirtyPercentLongerThanTheLongestDistractor",
     {"UPDATE Answers SET Answer = 'TCP, which numbers every byte it sends' WHERE QId = 4 AND [Index] = 1"},
     {"Q4: key of 38 characters, longest distractor 4"}},
    {"PictureShowsAChoiceKey", "NoPictureShowsAnotherOnesKey",
     {"UPDATE Answers SET Answer = 'BR1' WHERE QId = 3 AND [Index] = 1",
      "UPDATE Answers SET Answer = 'SW1' WHERE QId = 3 AND [Index] = 2",
      "UPDATE Answers SET Answer = 'PC1' WHERE QId = 3 AND [Index] = 3",
      "UPDATE Questions SET ExhibitPath = 'pictures/testlet-branch.jpg' WHERE QId = 2"},
     {"Q2 shows \"BR1\" in a picture, the key of Q3/1"}},
    {"PictureShowsADragKey", "NoPictureShowsAnotherOnesKey",
     {"INSERT INTO Questions (QId, CatInd, QName, QType, Expln) VALUES "
      "(8, 1, 'Drag the name of the branch router onto its place.', 'DT1', 'The router is named in the plan.')",
      "INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, Dispcoranssrno) VALUES (8, 1, 'BR1', 1), (8, 2, 'SW9', 0)",
      "UPDATE Questions SET ExhibitPath = 'pictures\\testlet-branch.jpg' WHERE QId = 2"},
     {"Q2 shows \"BR1\" in a picture, the key of Q8.1"}},
    {"StemStatesItsOwnKey", "NoStemStatesItsOwnKey",
     {"UPDATE Questions SET QName = 'The network layer of a router sees packets. Which layer routes packets between "
      "networks?' WHERE QId = 1"},
     {"Q1 states its own key \"Network layer\""}},
    {"ScenarioStatesASubQuestionsKey", "NoStemStatesItsOwnKey",
     {"INSERT INTO Testlet_ScmQus (Qid, Scenario, NoofQus, Exp_Path) VALUES "
      "(5, 'A router joins the office to the provider.', 2, 'NA')"},
     {"Q5.1 states its own key \"A router\""}},
    {"TwoQuestionsAskTheSameValue", "NoTwoQuestionsTestTheSameFact",
     {"UPDATE Questions SET QName = 'Which mask has the prefix length /26?' WHERE QId = 2",
      "UPDATE Answers SET Answer = '255.255.255.192' WHERE QId = 2 AND [Index] = 1",
      "UPDATE Answers SET Answer = '255.255.255.128' WHERE QId = 2 AND [Index] = 2",
      "UPDATE Answers SET Answer = '255.255.255.224' WHERE QId = 2 AND [Index] = 3",
      "INSERT INTO Questions (QId, CatInd, QName, QType, Expln) VALUES (8, 1, 'Type the mask of the prefix "
      "length /26.' || char(13) || char(10) || 'Mask of /26 = ***************', 'F1', 'Two bits of the last octet.')",
      "INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (8, 1, '255.255.255.192', 1)"},
     {"Q2 and Q8 both ask for \"255.255.255.192\""}},
    {"PrefixLengthAndMaskAreOneValue", "NoTwoQuestionsTestTheSameFact",
     {"UPDATE Questions SET QName = 'Which prefix length does the mask 255.255.255.192 have?' WHERE QId = 2",
      "UPDATE Answers SET Answer = '/26' WHERE QId = 2 AND [Index] = 1",
      "UPDATE Answers SET Answer = '/25' WHERE QId = 2 AND [Index] = 2",
      "UPDATE Answers SET Answer = '/27' WHERE QId = 2 AND [Index] = 3",
      "INSERT INTO Questions (QId, CatInd, QName, QType, Expln) VALUES (8, 1, 'Type the mask of the prefix "
      "length /26.' || char(13) || char(10) || 'Mask of /26 = ***************', 'F1', 'Two bits of the last octet.')",
      "INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (8, 1, '255.255.255.192', 1)"},
     {"Q2 and Q8 both ask for"}},
    {"OrderAskedAgainAsBlanks", "NoTwoQuestionsTestTheSameFact",
     {"UPDATE Questions SET QName = 'In which order does TCP exchange the segments of its handshake?' WHERE QId = 1",
      "UPDATE Answers SET Answer = 'SYN, SYN-ACK, ACK' WHERE QId = 1 AND [Index] = 1",
      "UPDATE Answers SET Answer = 'SYN, ACK, SYN-ACK' WHERE QId = 1 AND [Index] = 2",
      "UPDATE Answers SET Answer = 'ACK, SYN, FIN' WHERE QId = 1 AND [Index] = 3",
      "INSERT INTO Questions (QId, CatInd, QName, QType, Expln) VALUES (8, 1, 'Drag the segments of the TCP handshake "
      "into the order TCP sends them: *************** *************** ***************', 'DT', 'SYN first.')",
      "INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES "
      "(8, 1, 'SYN', 1, 1), (8, 2, 'SYN-ACK', 1, 2), (8, 3, 'ACK', 1, 3), (8, 4, 'FIN', 1, 0)"},
     {"Q1 and Q8 both ask for \"SYN, SYN-ACK, ACK\""}},
    {"PortAskedAgainAsAPair", "NoTwoQuestionsTestTheSameFact",
     {"INSERT INTO Questions (QId, CatInd, QName, QType, Expln) VALUES (8, 1, 'Drag each port onto the protocol "
      "that uses it by default.', 'DT2', 'HTTP uses 80.')",
      "INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) VALUES "
      "(8, '80', 'HTTP', 1, 1, 1, 1), (8, '21', 'FTP', 2, 1, 1, 1)"},
     {"Q3 and Q8 both ask for \"80\""}},
    {"SubQuestionRepeatsAnotherQuestionsKey", "NoTwoQuestionsTestTheSameFact",
     {"UPDATE Testlet_ScSubQus SET SubQname = 'Which layer of a router routes packets between the office networks?' "
      "WHERE SubQid = 1",
      "UPDATE Testlet_ScAns SET Answer = 'The network layer' WHERE SubQid = 1 AND AnsId = 1"},
     {"Q1 and Q5.1 both ask for \"Network layer\""}},
    {"StemStatesAnotherOnesKey", "NoTextStatesAnotherOnesKey",
     {"UPDATE Questions SET QName = 'How many bits does an IPv4 address hold at the network layer, where routers "
      "route packets between networks?' WHERE QId = 2"},
     {"Q2 states \"Network layer\", the key of Q1/1"}},
    {"LabDescriptionStatesAnotherOnesKey", "NoTextStatesAnotherOnesKey",
     {"INSERT INTO Questions (QId, CatInd, QName, QType, Expln) VALUES (6, 1, 'Inspect the lab.', 'SML', 'See the lab.')",
      "INSERT INTO Simlet_Mqus (Qid, QName, Exp_Conf, noofqus) VALUES (6, 'Inspect the routers.', 'lab-ospf.con', 0)",
      "UPDATE Questions SET QName = 'What joins R1 and R2 in a lab of three routers?' WHERE QId = 3",
      "UPDATE Answers SET Answer = 'Serial links' WHERE QId = 3 AND [Index] = 1",
      "UPDATE Answers SET Answer = 'A hub' WHERE QId = 3 AND [Index] = 2",
      "UPDATE Answers SET Answer = 'Fibre' WHERE QId = 3 AND [Index] = 3"},
     {"Q6 states \"Serial links\", the key of Q3/1"}},
    {"LabDescriptionStatesASubQuestionsKey", "NoStemStatesItsOwnKey",
     {"INSERT INTO Questions (QId, CatInd, QName, QType, Expln) VALUES (6, 1, 'Inspect the lab.', 'SML', 'See the lab.')",
      "INSERT INTO Simlet_Mqus (Qid, QName, Exp_Conf, noofqus) VALUES (6, 'Inspect the routers.', 'lab-ospf.con', 1)",
      "INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype) VALUES (6, 1, 'What joins the routers?', 'S')",
      "INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (6, 1, 1, 'Serial links', 1), "
      "(6, 1, 2, 'A hub', 0), (6, 1, 3, 'Fibre', 0)"},
     {"Q6.1 states its own key \"Serial links\""}},
    {"KeysNeverFourth", "KeysStandInEveryPosition",
     {"WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n WHERE i < 10) "
      "INSERT INTO Testlet_ScSubQus (SubQid, SubQname, subqtype, Qid) SELECT i, 'Which device ' || i || ' joins the office?', 'S', 5 FROM n",
      "WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n WHERE i < 10), a(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM a "
      "WHERE j < 4) INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns) SELECT 5, i, j, 'Device ' || j, j = 1 FROM n, a"},
     {"sub-questions: option 4 is a key in 0 of 9 items"}},
    {"ExplanationNamesAllTheKeysOfAnItem", "NoTextGivesAnotherQuestionsKey",
     {"UPDATE Questions SET Expln = 'TCP and UDP carry the data of applications.' WHERE QId = 2"},
     {"Q2 gives \"TCP, UDP\", the key of Q4/keys, in its explanation (all its keys)"}},
    {"OptionStatesAnotherOnesKeyWordForWord", "NoTextGivesAnotherQuestionsKey",
     {"UPDATE Answers SET Answer = 'UDP, which the network layer routes between networks' WHERE QId = 4 AND [Index] = 2"},
     {"Q4 gives \"Network layer\", the key of Q1/1, in an option (word for word)"}},
    {"ExplanationPairsATypedMaskWithItsPrefix", "NoTextGivesAnotherQuestionsKey",
     {"INSERT INTO Questions (QId, CatInd, QName, QType, Expln) VALUES (8, 1, 'Type the mask of the prefix length.' || "
      "char(13) || char(10) || '/26 = ***************', 'F1', 'Six host bits.')",
      "INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (8, 1, '255.255.255.192', 1)",
      "UPDATE Questions SET Expln = 'Each subnet uses the mask 255.255.255.192 (/26).' WHERE QId = 2"},
     {"Q2 gives \"255.255.255.192\", the key of Q8.1, in its explanation (by its values)"}},
    {"ExplanationShowsACommandWithAnotherNumber", "NoTextGivesAnotherQuestionsKey",
     {"INSERT INTO Questions (QId, CatInd, QName, QType, Expln) VALUES (8, 1, 'Which command starts EIGRP for the autonomous "
      "system 100?', 'S', 'It names the process.')",
      "INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (8, 1, 'eigrp 100 enable', 0), (8, 2, 'router eigrp 100', 1), "
      "(8, 3, 'router eigrp as 100', 0)",
      "UPDATE Questions SET Expln = 'Every router runs router eigrp 10 for its autonomous system.' WHERE QId = 2"},
     {"Q2 gives \"router eigrp 100\", the key of Q8/2, in its explanation (by its form)"}},
    {"DeviceDetailsAnswerTheirOwnSubQuestion", "NoTextGivesAnotherQuestionsKey",
     {"INSERT INTO Questions (QId, CatInd, QName, QType, Expln) VALUES (6, 1, 'Inspect the lab.', 'SML', 'See the lab.')",
      "INSERT INTO Simlet_Mqus (Qid, QName, Exp_Conf, noofqus) VALUES (6, 'Inspect the routers.', 'lab-ospf.con', 1)",
      "INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype) VALUES (6, 1, 'Which address does R3 use on its LAN?', 'S')",
      "INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (6, 1, 1, '192.168.3.1', 1), "
      "(6, 1, 2, '192.168.1.1', 0), (6, 1, 3, '10.2.2.2', 0)"},
     {"Q6 gives \"192.168.3.1\", the key of Q6.1/1, in the network diagram"}},
    {"ExplanationQuotesWhatTheModelAnswerDoesNotLeave", "ExplanationsQuoteWhatTheConsolePrints",
     {"UPDATE Questions SET Expln = 'show running-config on R1 then lists \"hostname Branch\".' WHERE QId = 9"},
     {"Q9: its explanation quotes \"hostname Branch\" from show running-config, which the console does not print "
      "on the default lab"}},
    {"ExplanationNamesAnAddressTheShowDoesNotList", "ExplanationsQuoteWhatTheConsolePrints",
     {"UPDATE Questions SET Expln = 'show running-config on R1 then lists the host name Edge and the address "
      "10.0.0.1 under interface Ethernet0. A real router would too.' WHERE QId = 9"},
     {"Q9: its explanation quotes \"10.0.0.1\" from show running-config"}},
    {"ExplanationQuotesARealDevicesWords", "ExplanationsQuoteWhatTheConsolePrints",
     {"UPDATE Questions SET Expln = 'show ip interface brief lists a shut interface of R2 with the status "
      "\"administratively down\".' WHERE QId = 1"},
     {"Q1: its explanation quotes \"administratively down\" from show ip interface brief"}},
    {"ModelAnswerAtAnotherPrompt", "EverySimulationsModelAnswerPassesAtTheConsole",
     {"UPDATE Simulator_commands SET CmdPmt = '(config-if)#' WHERE QId = 9 AND [Index] = 3"},
     {"Q9: its model answer typed at the console does not pass", "R1(config-if)#hostname Edge"}},
    {"ModelAnswerTheConsoleRefuses", "EverySimulationsModelAnswerPassesAtTheConsole",
     {"UPDATE Simulator_commands SET Command = 'interface ethernet <number>', CmdVal1 = '7' "
      "WHERE QId = 9 AND [Index] = 3"},
     {"Q9: its model answer typed at the console does not pass"}},
    {"StemShowsATypedKeywordBesideItsCommand", "NoQuestionShowsAnotherOnesTypedAnswer",
     {"UPDATE Questions SET QName = 'Where in NVRAM does copy running-config write (the startup-config)?' "
      "WHERE QId = 2"},
     {"Q2 shows \"startup-config\" beside the command it completes, the typed answer of Q7.1"}},
    {"FactAskedTwice", "EveryFactIsAskedByOneItem", {}, {"fact layers is asked by Q1 and Q5.2"},
     "fact layers\n  asked Q1 Q5.2\n  told \"layer\"\n"},
    {"TagLineNotUnderstood", "EveryFactIsAskedByOneItem", {}, {"facts.txt:14:   told layer"}, "fact layers\n  told layer\n"},
    {"ExplanationTellsAnotherOnesFact", "NoTextTellsAFactAnotherItemAsks",
     {"UPDATE Questions SET Expln = 'The NETWORK  layer is where routers route them.' WHERE QId = 2"},
     {"Q2 tells \"network layer\" in its explanation, the fact routing-layer that Q1 asks"}},
    {"OptionTellsAnotherOnesFact", "NoTextTellsAFactAnotherItemAsks",
     {"UPDATE Answers SET Answer = 'UDP, as IPv4 packets carry 32 bits of address' WHERE QId = 4 AND [Index] = 2"},
     {"Q4 tells \"IPv4\" ... \"32 bits\" in an option, the fact ipv4-address-bits that Q2 asks"}},
    {"OwnPictureTellsASubQuestionsFact", "NoTextTellsAFactAnotherItemAsks",
     {"INSERT INTO Testlet_ScmQus (Qid, Scenario, NoofQus, Exp_Path) VALUES "
      "(5, 'A branch office.', 2, 'pictures/testlet-branch.jpg')"},
     {"Q5 tells \"BR1\" in a picture, the fact branch-router that Q5.1 asks"},
     "fact branch-router\n  asked Q5.1\n  told \"BR1\"\n"},
    {"DiagramTellsASubQuestionsFact", "NoTextTellsAFactAnotherItemAsks",
     {"INSERT INTO Questions (QId, CatInd, QName, QType, Expln) VALUES (6, 1, 'Inspect the lab.', 'SML', 'See the lab.')",
      "INSERT INTO Simlet_Mqus (Qid, QName, Exp_Conf, noofqus) VALUES (6, 'Inspect the routers.', 'lab-ospf.con', 1)",
      "INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype) VALUES (6, 1, 'Which interface of R2 leads to R3?', 'S')",
      "INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (6, 1, 1, 'Serial1', 1), "
      "(6, 1, 2, 'Serial0', 0), (6, 1, 3, 'Ethernet0', 0)"},
     {"Q6 tells \"R2\" ... \"Serial1\" ... \"R3\" in the network diagram, the fact r2-link-to-r3 that Q6.1 asks"},
     "fact r2-link-to-r3\n  asked Q6.1\n  told \"R2\" \"Serial1\" \"R3\"\n"},
    {"ConsoleDoesNotPrintTheClaim", "ExplanationsSayWhatTheConsoleDoes", {},
     {"Q9: its explanation says \"show running-config on R1\", but at the console nothing prints \"hostname Core\""},
     "claim Q9 on R1\n  says \"show running-config on R1\"\n  types \"enable\" \"show running-config\"\n"
     "  prints \"hostname Core\"\n"},
    {"ConsolePrintsWhatTheClaimDenies", "ExplanationsSayWhatTheConsoleDoes", {},
     {"Q9: its explanation says \"hostname names\", but at the console it prints \"Command Not Found\""},
     "claim Q9 on R1\n  says \"hostname names\"\n  types \"enable\" \"configure terminal\" \"vlan 20\"\n"
     "  does not print \"Command Not Found\"\n"},
    {"ClaimNoLongerInTheExplanation", "ExplanationsSayWhatTheConsoleDoes",
     {"UPDATE Questions SET Expln = 'hostname names the router.' WHERE QId = 9"},
     {"Q9: its explanation no longer says \"show running-config on R1\""}},
    {"BlankLineNamesALabelsFamily", "NoBlankLineHintsALabel",
     {"INSERT INTO Questions (QId, CatInd, QName, QType, Expln) VALUES (8, 1, 'Drag the state into the blank.' || "
      "char(13) || char(10) || 'The port only listens to BPDUs: ***************', 'DT', 'Blocking ports receive BPDUs.')",
      "INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES "
      "(8, 1, 'Blocking', 1, 1), (8, 2, 'Listening', 1, 0)"},
     {"Q8: a blank's line says \"listens\", like the label \"Listening\""}},
    {"TextPointsAtAMaker", "NoTextPointsAtAMaker",
     {"UPDATE Questions SET Expln = 'Routers of this family run HDLC.' WHERE QId = 2",
      "UPDATE Answers SET Answer = 'A protocol of one maker' WHERE QId = 4 AND [Index] = 3"},
     {"Q2 speaks of \"this family\" in its explanation", "Q4 speaks of \"maker\" in an option"}},
    {"ExplanationMissing", "EveryQuestionHasAnExplanation",
     {"UPDATE Questions SET Expln = 'NA' WHERE QId = 2", "UPDATE Questions SET Expln = '  ' WHERE QId = 5"},
     {"Q2 has no explanation", "Q5 has no explanation"}},
};

// The template's schema holding only the fair bank.
std::shared_ptr<Database> fairBank()
{
    auto db = Database::memoryCopyOf(quillor::bank::testing::templateBankPath().string());
    for (const char* table : {"Questions", "Answers", "Testlet_ScmQus", "Testlet_ScSubQus", "Testlet_ScAns",
                              "Simlet_Mqus", "Simlet_SubQus", "Simlet_Ans", "FillNBlankType1", "dragdroptype",
                              "DragNDrop", "DragDropType1", "Simulator_Confpath", "Simulator_commands", "NodeQus",
                              "Type1ImagePath", "ImgCoord", "FillNBlankType2"})
        db->execute(std::string("DELETE FROM ") + table);
    for (const char* sql : kFairBank) db->execute(sql);
    return db;
}

TEST(FairBank, KeepsEveryRule)
{
    auto db = fairBank();
    const Bank bank = readBank(*db, kFairFacts);
    for (const auto& r : kRules) EXPECT_TRUE(r.check(bank).empty()) << r.name << ":" << listed(r.check(bank));
}

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class EachRule : public ::testing::TestWithParam<FaultCase> {};

TEST_P(EachRule, NamesTheQuestionsThatBreakIt)
{
    const FaultCase& c = GetParam();
    auto db = fairBank();
    for (const char* sql : c.sql) db->execute(sql);
    const Failures failures = rule(c.rule).check(readBank(*db, std::string(kFairFacts) + c.facts));
    ASSERT_FALSE(failures.empty()) << c.rule;
    const std::string report = listed(failures);
    for (const auto& expected : c.namedInReport) EXPECT_NE(report.find(expected), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(Faults, EachRule, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

} // namespace
