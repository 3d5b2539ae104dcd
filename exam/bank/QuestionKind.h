#pragma once
// Every question kind, declared once. An entry names the kind's code in
// Questions.QType, how its answer is judged and found given, what its result
// file may refer to, and its result-file form: the lines of one answer row,
// each with the kind of value it holds and what reading it puts back. The
// exam window keys its presenters by the same enum, each presenter's file
// defining the factory of its kind, so a new kind is one entry here and its
// presenter.
#include "db/Database.h"

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillor::bank {

using platform::db::Database;

enum class QuestionKind {
    SingleChoice,     // "S"
    MultipleChoice,   // "M"
    Simulation,       // "SIM", answered in the router-simulation window
    OlderDrag,        // "D", judged only: no window presents it
    DragBlanks,       // "DT"
    Matching,         // "DT2"
    PictureDrag,      // "DT1", answered in the picture drag-and-drop window
    FillText,         // "F1"
    FillPicture,      // "F2"
    Hotspot,          // "HS"
    Testlet,          // "TL"
    Simlet,           // "SML"
    TreeView,         // "TW"
};
inline constexpr std::size_t kQuestionKindCount = 13;

// What judging one question found.
struct Judgement {
    bool known = false;     // the kind is one grading knows
    bool correct = false;
    bool partial = false;   // testlet or simlet: credit is a fraction
    double credit = 0;      // 1 or 0, or for a testlet/simlet the fraction of sub-questions right
};

// What the value of a result-file line must be. The reader checks every line
// against its field's kind where it reads it; a line that does not fit makes
// the whole file damaged.
enum class FieldKind {
    Question,      // a question of the bank, named once in the file
    KindCode,      // exactly the bank's kind code of that question
    Option,        // one of the question's options, listed once in its record
    PartOption,    // one of the question's options; it recurs under each sub-question or node
    Choice,        // one of the options listed above in the record, chosen once
    OneChoice,     // as Choice, and the only choice of the record (single choice)
    Placement,     // 0 (nothing) or one of the question's options
    SubQuestion,   // one of the question's sub-questions
    SubChoice,     // 0 or the option of its row, which its sub-question holds; each row once
    Node,          // a node of the question's tree; an answer under a node once
    Coordinate,    // a number of at most kCoordinateLimit either side of 0
    Text,          // a text kept exactly as written: printable, at most kTextLimit characters
    Unread,        // written for the reader's eyes only (a fill-in's correct text); never read back
};
inline constexpr double kCoordinateLimit = 1.0e6;   // twips: far beyond any picture
inline constexpr std::size_t kTextLimit = 32767;    // a text box holds no more

// One value as read and checked.
struct FieldValue {
    int number = 0;
    double real = 0;
    std::string text;
};

// What the reader knows of the record it is reading: the question, the
// option counter (every option line of the file so far, as AnsIds.[Index]),
// and the latest value of each key of this record.
struct ReadRecord {
    int qid = 0;
    int position = 0;
    std::map<std::string_view, FieldValue> values;
    int number(std::string_view key) const;
    double real(std::string_view key) const;
    std::string text(std::string_view key) const;
};

// One line of an answer row.
struct ResultField {
    std::string_view key;         // what the line begins with ("ansid")
    std::string_view separator;   // what the writer puts after the key (" : " or ":")
    FieldKind kind;
    // What reading the line puts back into the working tables; nullptr: it
    // only joins the record for the lines after it.
    void (*restore)(Database& db, const ReadRecord& record, const FieldValue& value) = nullptr;
};

// The rows a result file holds for a question: a query by QId whose columns
// are written, in order, as the lines of `keys`.
struct ResultRows {
    std::string_view sql;
    std::vector<std::string_view> keys;
};

struct ResultForm {
    std::vector<ResultField> fields;
    std::vector<ResultRows> rows;
    const ResultField* field(std::string_view key) const;
};

// What a question holds that its result file may name.
struct QuestionHoldings {
    std::set<int> options;
    std::set<int> subQuestions;
    std::set<std::pair<int, int>> subOptions;   // (sub-question, option)
    std::set<int> nodes;
};

// The queries (by QId) behind QuestionHoldings; empty: the kind holds none.
struct HoldingQueries {
    std::string_view options;
    std::string_view subOptions;   // two columns: sub-question, option
    std::string_view nodes;
};

struct KindEntry {
    QuestionKind kind;
    std::string_view code;
    // Judges the question from its answer table; writes nothing.
    Judgement (*judge)(Database& db, int qid);
    // True when the answer table holds an answer to the question.
    bool (*answered)(Database& db, int qid);
    HoldingQueries holds;
    ResultForm form;
    // What empties the kind's answers of every question when a new test
    // starts, and what resets them before a saved result is read back (the
    // result file puts back the rest).
    std::vector<std::string_view> newTestReset;
    std::vector<std::string_view> reopenReset;
};

// Every kind, in the order of the enum.
const std::array<KindEntry, kQuestionKindCount>& questionKinds();
const KindEntry& kindEntry(QuestionKind kind);
// The kind of a code (exact, case-sensitive), or nothing for a code of no kind.
const KindEntry* kindOfCode(std::string_view code);

// The two lines that open every record: "qid" (FieldKind::Question) and
// "qtype" (FieldKind::KindCode).
const std::array<ResultField, 2>& resultHeadFields();

// Runs the resets of every kind once each (kinds sharing a table share a
// statement): newTestReset at a new test, reopenReset before a result is read.
enum class AnswerReset { NewTest, Reopen };
void resetAnswers(Database& db, AnswerReset when);

// What the question holds, read from its tables by the kind's queries.
QuestionHoldings questionHoldings(Database& db, const KindEntry& entry, int qid);

} // namespace quillor::bank
