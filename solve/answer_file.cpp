#include "solve/answer_file.h"

#include "core/file_names.h"
#include "core/filling.h"
#include "core/rect_config.h"
#include "core/xstart.h"

#include <algorithm>
#include <vector>

namespace zz {
namespace {

const TAnswerFormat kFormats[] = {
    {3, names::AnswerFileOf(3), 82, 79, 20, 3},
    {4, names::AnswerFileOf(4), 78, 75, 15, 4},
    {5, names::AnswerFileOf(5), 74, 71, 12, 5},
    {6, names::AnswerFileOf(6), 72, 69, 10, 6},
};

} // namespace

std::span<const TAnswerFormat> AnswerFormats() {
    return kFormats;
}

const TAnswerFormat* AnswerFormatOf(int rectKind) {
    for (const TAnswerFormat& f : kFormats)
        if (f.RectKind == rectKind) return &f;
    return nullptr;
}

TFileResult ReadAnswerRecord(const std::string& path, int rectKind, std::int64_t index,
                             TAnswerRecord& record) {
    const TAnswerFormat* format = AnswerFormatOf(rectKind);
    if (!format) return TFileResult::OpenFailed;
    TRecordFile file(static_cast<std::size_t>(format->RecordSize));
    TFileResult result = file.OpenRead(path);
    if (result != TFileResult::Ok) return result;
    result = file.Seek(index);
    std::array<std::uint8_t, 82> buffer{};
    if (result == TFileResult::Ok) result = file.Read(buffer.data());
    if (result != TFileResult::Ok) return result;
    record.Number = static_cast<std::uint16_t>(buffer[0] | buffer[1] << 8);
    record.Grid.fill(0);
    std::copy_n(buffer.begin() + 3, format->GridBytes, record.Grid.begin());
    return TFileResult::Ok;
}

const TXStart* OwnerOfRecord(int rectKind, std::int64_t index) {
    for (const TXStart& start : XStartsOf(rectKind))
        if (start.Caption && index >= start.First && index <= start.Last) return &start;
    return nullptr;
}

bool AnswerIsSound(int rectKind, std::int64_t index, const TAnswerRecord& record) {
    const TAnswerFormat* format = AnswerFormatOf(rectKind);
    const TXStart* start = OwnerOfRecord(rectKind, index);
    if (!format || !start) return false;
    TCellStep x{};
    if (!PiecesFillBoard(record.Grid.data(), format->LineCount, format->LineLength, &x))
        return false;
    // The X's anchor is the cell left of its centre.
    return x.Dc == start->Column - 1 && x.Dr == start->Row;
}

namespace {

// The sound and the damaged records of the file at path read as rectKind's.
struct TSoundCount {
    std::int64_t Records = -1, Sound = 0, Damaged = 0;
};

TSoundCount CountSound(const std::string& path, int rectKind) {
    TSoundCount out;
    const TAnswerFormat* format = AnswerFormatOf(rectKind);
    if (!format) return out;
    TRecordFile file(static_cast<std::size_t>(format->RecordSize));
    if (file.OpenRead(path) != TFileResult::Ok) return out;
    const std::int64_t count = file.RecordCount();
    // Only the records of the starts' blocks are ever shown, so only they are
    // read: whatever follows them (a file of gigabytes) costs nothing.
    const std::int64_t checked = std::min(count, ExpectedAnswerRecords(rectKind));
    // In chunks of records: one read each, not one per record.
    constexpr std::int64_t kChunk = 512;
    std::vector<std::uint8_t> chunk(static_cast<std::size_t>(kChunk * format->RecordSize));
    TAnswerRecord record;
    for (std::int64_t n = 0; n < checked; n += kChunk) {
        const std::int64_t many = std::min(kChunk, checked - n);
        if (file.ReadMany(chunk.data(), many) != TFileResult::Ok) return out;
        for (std::int64_t i = 0; i < many; ++i) {
            const std::uint8_t* at = chunk.data() + i * format->RecordSize;
            std::copy_n(at + 3, format->GridBytes, record.Grid.begin());
            ++(AnswerIsSound(rectKind, n + i, record) ? out.Sound : out.Damaged);
        }
    }
    out.Records = count;
    return out;
}

} // namespace

TAnswerFileCheck CheckAnswerFile(const std::string& path, int rectKind) {
    TAnswerFileCheck check;
    const TSoundCount own = CountSound(path, rectKind);
    check.Records = own.Records;
    check.Damaged = own.Damaged;
    if (own.Records <= 0 || own.Sound > 0) return check;
    // Nothing of this rectangle: perhaps another one's file under this name.
    std::int64_t best = 0;
    for (const TAnswerFormat& other : kFormats) {
        if (other.RectKind == rectKind) continue;
        const TSoundCount theirs = CountSound(path, other.RectKind);
        if (theirs.Sound > best) {
            best = theirs.Sound;
            check.OtherRectKind = other.RectKind;
        }
    }
    return check;
}

std::int64_t ExpectedAnswerRecords(int rectKind) {
    std::int64_t end = 0;
    for (const TXStart& start : XStartsOf(rectKind))
        end = std::max<std::int64_t>(end, std::int64_t{start.Last} + 1);
    return end;
}

bool SegmentHasSolutions(const TPuzzleState& state) {
    const auto& code = state.SegmentCode;
    if (code[2] < '0' || code[2] > '9' || code[3] < '0' || code[3] > '9') return true;
    const int k = (code[2] - '0') * 10 + (code[3] - '0');
    const auto starts = XStartsOf(state.RectKind);
    if (k < 1 || k > static_cast<int>(starts.size())) return true;
    return starts[static_cast<std::size_t>(k - 1)].Caption != nullptr;
}

void AppendAnswerRecord(const TAnswerFormat& format, std::uint16_t number,
                        const std::array<std::uint8_t, kGridSize>& cells, std::string& bytes) {
    bytes.push_back(static_cast<char>(number & 0xFF));
    bytes.push_back(static_cast<char>(number >> 8));
    const int stride = format.LineLength + 1;
    for (int c = 0; c < format.LineCount; ++c) {
        bytes.push_back('B');
        for (int r = 0; r < format.LineLength; ++r)
            bytes.push_back(static_cast<char>(cells[c * stride + r]));
    }
    const int written = 2 + format.LineCount * stride;
    bytes.append(static_cast<std::size_t>(format.RecordSize - written), '\0');
}

} // namespace zz
