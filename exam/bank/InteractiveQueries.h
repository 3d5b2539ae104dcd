#pragma once
// The queries of the interactive question kinds of the exam window: drag into
// blanks (dragdroptype), fill in the blank on text (FillNBlankType1) and on a
// picture (FillNBlankType2, Coordinates1, Type1ImagePath), hotspot (ImgCoord,
// HsIconCoord), tree view (NodeQus, NodeAns, TvwAnsSelected) and matching
// (DragNDrop). Rows a presenter pairs with its controls by stored order are
// read in rowid order. Every value is a bound parameter.
#include "db/Database.h"

#include <optional>
#include <string>
#include <vector>

namespace quillor::bank {

using platform::db::Database;

// ---- Drag into blanks ----------------------------------------------------

// One row of dragdroptype, in stored order.
struct BlankRow {
    int number = 0;            // AnsSrNo; the row of blank k has number k
    std::string text;          // Answer
    bool offered = false;      // AnsCtlVisible = 1: an option
    int storedPlace = 0;       // AnsRnd: the option shown at this row's place; 0 = no order stored
    int selection = 0;         // AnsSel: the option in this row's blank; 0 = empty
    int rightOption = 0;       // dispcoranssrno: the option that belongs in this row's blank; 0 = no blank
};
std::vector<BlankRow> blankRows(Database& db, int qid);
// Stores the option order: AnsRnd = option in the option row whose number is place.
void storeBlankOrder(Database& db, int qid, int place, int option);
// Clears the stored option order of every drag-into-blanks question: the
// next display of each draws a new one.
void clearAllBlankOrders(Database& db);
void storeBlankSelection(Database& db, int qid, int blank, int option);

// ---- Fill in the blank -------------------------------------------------

enum class FillKind { OnText, OnPicture };   // FillNBlankType1, FillNBlankType2

// One used row (AnsCtlVisible / CtlVisible = 1), in stored order.
struct FillRow {
    int number = 0;                          // AnsSrNo
    std::string answer;                      // the right text
    std::optional<std::string> typed;        // AnsSel; nullopt while nothing was saved
};
std::vector<FillRow> fillRows(Database& db, FillKind kind, int qid);
// Stores the text of one box exactly as typed (an empty box as an empty text).
void storeFillText(Database& db, FillKind kind, int qid, int number, const std::string& text);

// A place on a picture in twips (Coordinates1, ImgCoord).
struct ControlPlace {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};
// The picture of a picture question (Type1ImagePath.ImgPathType1, below the application folder).
std::optional<std::string> fillPicturePath(Database& db, int qid);
// The used "TextBox" rows of Coordinates1 in stored order.
std::vector<ControlPlace> fillBoxPlaces(Database& db, int qid);
// The size of the picture box: the first used "PictureBox" row.
std::optional<ControlPlace> fillPictureBox(Database& db, int qid);

// ---- Hotspot ---------------------------------------------------------------

struct HotspotPicture {
    std::string path;   // below the application folder
    double width = 0;
    double height = 0;
};
std::optional<HotspotPicture> hotspotPicture(Database& db, int qid);

// The correct area: its left and top edges and its RIGHT and BOTTOM edges
// (ImgCoord's CtlWidth and CtlHeight of the "Image" row hold edges, not sizes).
struct HotspotArea {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    // The marker's top-left corner decides; every bound is inclusive.
    bool contains(double x, double y) const { return left <= x && x <= right && top <= y && y <= bottom; }
};
std::optional<HotspotArea> hotspotArea(Database& db, int qid);

// The candidate's marker (HsIconCoord).
struct HotspotMarker {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    std::string picture = "Imageicon.jpg";
};
std::optional<HotspotMarker> storedMarker(Database& db, int qid);
// Replaces the question's marker row: none when `marker` is empty, else the
// marker with its verdict.
void storeMarker(Database& db, int qid, const std::optional<HotspotMarker>& marker, bool correct);

// ---- Tree view -------------------------------------------------------------

struct TreeNodeRow {
    int parent = 0;   // Parentnodeid; 0 for a top-level node
    int id = 0;       // Nodeid
    std::string name;
};
std::vector<TreeNodeRow> treeNodes(Database& db, int qid);

struct TreeAnswerRow {
    int id = 0;           // AnsId
    int node = 0;         // LinkNodeId: the second-level node it belongs under
    std::string text;
};
std::vector<TreeAnswerRow> treeAnswers(Database& db, int qid);

// A placed answer: under which second-level node, which answer.
struct PlacedAnswer {
    int node = 0;
    int answer = 0;
    bool operator==(const PlacedAnswer&) const = default;
};
std::vector<PlacedAnswer> placedTreeAnswers(Database& db, int qid);
// Replaces the question's placed answers.
void storePlacedTreeAnswers(Database& db, int qid, const std::vector<PlacedAnswer>& placed);

// ---- Matching ---------------------------------------------------------------

// One row of DragNDrop, in AnsSrNo order.
struct MatchRow {
    int number = 0;            // AnsSrNo
    std::string option;        // Question: the text dragged
    std::string target;        // Answer: the text of the target
    bool offered = false;      // Quesctlvisible = 1
    bool shownAsTarget = false;// Ansctlvisible = 1
    bool judged = false;       // AnsCor = 1
    int selection = 0;         // AnsSel
    int storedPlace = 0;       // AnsRand
};
std::vector<MatchRow> matchRows(Database& db, int qid);
void storeMatchOrder(Database& db, int qid, int place, int option);
void storeMatchSelection(Database& db, int qid, int number, int option);
// Every row of the question back to no selection.
void clearMatchSelections(Database& db, int qid);

} // namespace quillor::bank
