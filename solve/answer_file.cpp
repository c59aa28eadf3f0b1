#include "solve/answer_file.h"

#include "core/xstart.h"

#include <algorithm>

namespace zz {
namespace {

const TAnswerFormat kFormats[] = {
    {3, "BQUIN320.DAT", 82, 79, 20, 3},
    {4, "BQUIN415.DAT", 78, 75, 15, 4},
    {5, "BQUIN512.DAT", 74, 71, 12, 5},
    {6, "BQUIN610.DAT", 72, 69, 10, 6},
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

std::int64_t ReadableAnswerRecords(const std::string& path, int rectKind) {
    const TAnswerFormat* format = AnswerFormatOf(rectKind);
    if (!format) return -1;
    TRecordFile file(static_cast<std::size_t>(format->RecordSize));
    if (file.OpenRead(path) != TFileResult::Ok) return -1;
    const std::int64_t count = file.RecordCount();
    std::array<std::uint8_t, 82> buffer{};
    for (std::int64_t n = 0; n < count; ++n)
        if (file.Read(buffer.data()) != TFileResult::Ok) return -1;
    return count;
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
