// Fairness rules for the question bank the build compiles from data/bank: a
// candidate should not be able to score by spotting repeats, counting keys or
// picking the longest option. Every rule reads every kind of question that has
// options (choice questions and the choice sub-questions of testlets and
// simlets) and reports the QIDs that break it; the rules that need no options
// (repeats, explanations) read every question of every kind. The keys of the
// other kinds (drag, fill-in) must not be shown by another question's text or
// picture, and every simulation's stored model answer, typed through the
// console, must grade as passed.
#include "bank/SideWindowQueries.h"
#include "bank/testing/BankFixture.h"
#include "db/Database.h"
#include "sidewindows/SimulationAnswer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <memory>
#include <random>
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
};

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

Bank readBank(Database& db)
{
    Bank bank;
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
                if (o != k.text) k.others.push_back(o);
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

// Two questions test the same fact when the same value (a key holding a
// digit: an address, a mask, a number) is the answer of both and their texts
// ask about the same things.
constexpr double kSameSubject = 0.3;

Failures noTwoQuestionsTestTheSameFact(const Bank& bank)
{
    std::vector<Key> answers;
    for (const auto& k : termKeys(bank))
        if (std::any_of(k.text.begin(), k.text.end(), [](unsigned char c) { return std::isdigit(c); })) answers.push_back(k);
    for (const auto& t : bank.typedAnswers) {
        const auto at = t.statement.find_last_of(" =");
        answers.push_back(Key{t.id, t.qid, at == std::string::npos ? t.statement : t.statement.substr(at + 1)});
    }
    const auto words = [&](const std::string& qid) {
        std::string all;
        if (const auto it = bank.stemTexts.find(qid); it != bank.stemTexts.end())
            for (const auto& t : it->second) all += t + " ";
        return wordSet(all);
    };
    Failures out;
    std::set<std::pair<std::string, std::string>> reported;
    for (std::size_t i = 0; i < answers.size(); ++i)
        for (std::size_t j = i + 1; j < answers.size(); ++j) {
            const Key& a = answers[i];
            const Key& b = answers[j];
            if (a.qid == b.qid || normalised(a.text) != normalised(b.text) || normalised(a.text).empty()) continue;
            if (sharedWords(words(a.qid), words(b.qid)) < kSameSubject || !reported.emplace(a.qid, b.qid).second) continue;
            out.push_back(a.qid + " and " + b.qid + " both ask for \"" + a.text + "\" about the same things");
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
        if (console.type(lab == "NA" ? std::string() : "--lab \"" + lab + "\"", "\n").empty())
            out.push_back(id + ": the console does not open its lab " + lab);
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
    {"NoQuestionShowsAnotherOnesTypedAnswer", noQuestionShowsAnotherOnesTypedAnswer},
    {"NoPictureShowsAnotherOnesKey", noPictureShowsAnotherOnesKey},
    {"NoStemStatesItsOwnKey", noStemStatesItsOwnKey},
    {"NoTwoQuestionsTestTheSameFact", noTwoQuestionsTestTheSameFact},
    {"EverySimulationsModelAnswerPassesAtTheConsole", everyModelAnswerPassesAtTheConsole},
    {"EveryQuestionHasAnExplanation", everyQuestionIsExplained},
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
    const Bank bank = readBank(*db);
    ASSERT_FALSE(bank.choices.empty());
    const Failures failures = GetParam().check(bank);
    EXPECT_TRUE(failures.empty()) << failures.size() << " found:" << listed(failures);
}

INSTANTIATE_TEST_SUITE_P(Fairness, BuiltBank, ::testing::ValuesIn(kRules),
                         [](const ::testing::TestParamInfo<Rule>& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ each rule catches its fault

// A small bank that keeps every rule: three single-choice questions whose keys
// are not the longest option, one multiple-choice question, one testlet
// sub-question of each kind, a fill-in question and a router simulation.
const char* const kFairBank[] = {
    "INSERT INTO Questions (QId, CatInd, QName, QType, Expln) VALUES "
    "(1, 1, 'Which layer routes packets between networks?', 'S', 'Routers work at the network layer.'), "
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
    "(9, 1, 'Router simulation: name the router.', 'SIM', 'hostname names the router.')",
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

struct FaultCase {
    const char* name;
    const char* rule;
    std::vector<const char*> sql;            // run on the fair bank
    std::vector<std::string> namedInReport;  // each must appear in the rule's report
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
    const Bank bank = readBank(*db);
    for (const auto& r : kRules) EXPECT_TRUE(r.check(bank).empty()) << r.name << ":" << listed(r.check(bank));
}

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class EachRule : public ::testing::TestWithParam<FaultCase> {};

TEST_P(EachRule, NamesTheQuestionsThatBreakIt)
{
    const FaultCase& c = GetParam();
    auto db = fairBank();
    for (const char* sql : c.sql) db->execute(sql);
    const Failures failures = rule(c.rule).check(readBank(*db));
    ASSERT_FALSE(failures.empty()) << c.rule;
    const std::string report = listed(failures);
    for (const auto& expected : c.namedInReport) EXPECT_NE(report.find(expected), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(Faults, EachRule, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

} // namespace
