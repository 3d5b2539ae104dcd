// The image records that place each device's clickable picture on the network
// diagram: in a ".con" lab's "image_coordinates" section, in an ".exp" lab's
// "<img_coordinates>" section, and in the default lab's record file. Each is
// checked by the declared kinds of its keys, so that a damaged record is
// refused with its file and line instead of placing a picture nowhere or
// naming a device the lab does not hold.
#include "ColumnChecks.h"
#include "LabData.h"
#include "LabInternal.h"

#include "Devices.h"
#include "text/Text.h"

#include <algorithm>
#include <array>
#include <optional>

namespace kestrun {

using namespace detail;

namespace {

// The value and element number of an image record line "<key><n>:<value>"
// when its key is `key`; none for another key.
struct ImageLine {
    std::size_t element = 0;
    std::string value;
};

std::optional<ImageLine> imageLine(const std::string& line, std::string_view key)
{
    if (line.rfind(key, 0) != 0) return std::nullopt;
    const std::size_t colon = line.find(':', key.size());
    if (colon == std::string::npos) return std::nullopt;
    const auto element = platform::text::wholeNumber(std::string_view(line).substr(key.size(), colon - key.size()),
                                                     {.minus = false, .mostDigits = 9});
    if (!element) return std::nullopt;
    return ImageLine{static_cast<std::size_t>(*element), line.substr(colon + 1)};
}

// Elements are numbered from 0 in file order, and an element's five lines
// (in any order) come before the next element's: the diagram completes a
// record after five lines and a click on element n finds its device by the
// number n, so a line left out, given twice or numbered out of turn would
// place a picture for another device.
class ImageRecordCheck {
public:
    ImageRecordCheck(const LabText& text, const Lab& lab)
        : text_(text), deviceNames_(namesOf(allDevices(lab))), devices_(deviceNames_)
    {
    }

    void line(std::size_t index)
    {
        const std::string& line = text_[index];
        try {
            const auto& kinds = imageRecordKinds();
            for (std::size_t k = 0; k < kinds.size(); ++k)
                if (const auto found = imageLine(line, kinds[k].name)) {
                    checkMeaning(kinds[k].kind, kinds[k].name, found->value, &devices_);
                    place(found->element, k);
                    take(k, found->value);
                    return;
                }
            throw LabError(quoted(line) + " is no image record");
        } catch (const LabError& e) {
            throw LabError(where(text_, index + 1) + ": " + e.what());
        }
    }

    // The records end before line `endIndex` (0-based; the file's size at its
    // end). Records that place pictures place every device's: a record left
    // out (or a file cut after a whole record) would leave a device nowhere
    // to click. A lab whose section holds no record draws no device pictures.
    void end(std::size_t endIndex)
    {
        if (given_ != 0 && given_ != kKeys)
            throw LabError(where(text_, endIndex) + ": " + recordOf(element_) + " ends without its " + missingKeys()
                           + " line");
        if (records_.empty()) return;
        std::string unplaced;
        for (const std::string& device : deviceNames_) {
            const bool placed = std::any_of(records_.begin(), records_.end(), [&](const ImageRecord& r) {
                return platform::text::iequals(r.name, device);
            });
            if (!placed) unplaced += (unplaced.empty() ? "" : ", ") + quoted(device);
        }
        if (!unplaced.empty())
            throw LabError(where(text_, endIndex) + ": the image records place no picture of the device"
                           + (unplaced.find(", ") == std::string::npos ? " " : "s ") + unplaced);
    }

    // The images of the records read so far, element 0 first.
    const std::vector<ImageRecord>& records() const { return records_; }

private:
    static constexpr std::size_t kKeys = 5;

    // The checked value of key `key` ("Image Name", "Top", "Left", "Height",
    // "Width", as the declaration orders them) for the element in turn.
    void take(std::size_t key, const std::string& value)
    {
        if (records_.size() <= element_) records_.resize(element_ + 1);
        ImageRecord& r = records_[element_];
        if (key == 0) {
            r.name = value;
            return;
        }
        const int twips = static_cast<int>(platform::text::wholeNumber(value).value_or(0));
        int* const fields[] = {&r.top, &r.left, &r.height, &r.width};
        *fields[key - 1] = twips;
    }

    void place(std::size_t element, std::size_t key)
    {
        if (given_ == kKeys) {
            ++element_;
            given_ = 0;
            seen_.fill(false);
        }
        if (element != element_) {
            if (given_ == 0)
                throw LabError(recordOf(element) + " comes where " + recordOf(element_) + " is due");
            throw LabError(recordOf(element_) + " has no " + missingKeys() + " line before " + recordOf(element));
        }
        if (seen_[key]) throw LabError(recordOf(element) + " gives " + quoted(imageRecordKinds()[key].name) + " twice");
        seen_[key] = true;
        ++given_;
    }

    static std::string recordOf(std::size_t element) { return "the image record of element " + std::to_string(element); }

    std::string missingKeys() const
    {
        std::string keys;
        for (std::size_t k = 0; k < kKeys; ++k)
            if (!seen_[k]) keys += (keys.empty() ? "" : " or ") + quoted(imageRecordKinds()[k].name);
        return keys;
    }

    static std::vector<std::string> namesOf(const std::vector<DeviceRow>& rows)
    {
        std::vector<std::string> names;
        for (const DeviceRow& device : rows) names.push_back(device.name);
        return names;
    }

    const LabText& text_;
    const std::vector<std::string> deviceNames_;   // the lab's devices, each to be placed
    const LabDevices devices_;                     // what an "Image Name" may name
    std::size_t element_ = 0;
    std::size_t given_ = 0;
    std::array<bool, kKeys> seen_{};
    std::vector<ImageRecord> records_;
};

// The records of a ".con" lab's "image_coordinates" section, up to "nat
// pool", given to `records`; the path a line of the section gives (empty for none).
std::string checkConImageRecords(const LabText& text, ImageRecordCheck& records)
{
    std::string path;
    std::size_t pos = text.after(section::imageRecords.header);
    if (pos == LabText::npos) return path;
    std::size_t i = pos;
    for (; i < text.size() && !endsSection(section::imageRecords, text[i]); ++i) {
        const std::string& line = text[i];
        if (auto at = line.find("labs"); at != std::string::npos) {
            path = line.substr(at) + "\\";
            continue;
        }
        if (auto at = line.find("vantorel"); at != std::string::npos) {
            path = line.substr(at) + "\\";
            continue;
        }
        records.line(i);
    }
    records.end(i);
    return path;
}

// The records from line `first` (0-based) to the end of the file.
void checkRecordsToEnd(const LabText& text, std::size_t first, ImageRecordCheck& records)
{
    for (std::size_t i = first; i < text.size(); ++i) records.line(i);
    records.end(text.size());
}

} // namespace

// The image records place each device's picture on the diagram: "Image
// Name<n>:" names a device of the lab, "Top<n>:", "Left<n>:", "Height<n>:" and
// "Width<n>:" give whole numbers of twips. A line holding the path of the
// records is kept; any other line is refused with its line.
void readImageRecordPath(Lab& lab, const LabText& text)
{
    ImageRecordCheck records(text, lab);
    lab.imageRecordFile = checkConImageRecords(text, records);
}

// The rest of an ".exp" file after "<img_coordinates>" holds its image records.
void readExpImageRecords(Lab& lab, const LabText& text)
{
    const std::size_t pos = text.after(section::expImageRecords.header);
    ImageRecordCheck records(text, lab);
    if (pos != LabText::npos) checkRecordsToEnd(text, pos, records);
}

void readExpImageRecords(Lab& lab, const std::string& fname) { readExpImageRecords(lab, LabText::read(fname)); }

std::vector<ImageRecord> readImageRecordFile(const Lab& lab, const std::string& file)
{
    if (!LabText::isFile(file))
        throw LabError("The image record file \"" + file + "\" cannot be read");
    const LabText text = LabText::read(file);
    ImageRecordCheck records(text, lab);
    if (text.after(section::imageRecords.header) != LabText::npos) {
        checkConImageRecords(text, records);
    } else if (const std::size_t pos = text.after(section::expImageRecords.header); pos != LabText::npos) {
        checkRecordsToEnd(text, pos, records);
    } else if (file != lab.labFile) {
        // A record file of its own places the pictures: one without a line places none.
        if (text.size() == 0) throw LabError("The image record file \"" + file + "\" is empty: it holds no image record");
        checkRecordsToEnd(text, 0, records);
    }
    return records.records();
}

void checkImageRecordFile(const Lab& lab, const std::string& file) { readImageRecordFile(lab, file); }

} // namespace kestrun
