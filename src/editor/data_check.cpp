#include "editor/data_check.h"

#include "text/fixed_width.h"

namespace kep {
namespace {

bool Allowed(char c) {
    return std::string_view("*+123456rce").find(c) != std::string_view::npos;
}

}  // namespace

void DataCheck::AddCheckMark(int column, int row, Colour colour) {
    if (marks_.size() < kMaxMarks) marks_.push_back({column, row, colour});
}

void DataCheck::Run(const PlantTable& table, int plantCount) {
    marks_.clear();
    blank_ = duplicate_ = invalid_ = 0;
    const int n = std::min(plantCount, table.PlantRows());
    CheckNames(table, n);
    CheckCodes(table, n);
}

// A name that stands anywhere above counts once, paired with its first occurrence: a
// repeated plant far down the list is as wrong as one in the next row.
void DataCheck::CheckNames(const PlantTable& table, int n) {
    for (int i = 1; i <= n; ++i) {
        const std::string_view name = TrimBytes(table.Cell(i, 1).view());
        if (name.empty()) {
            ++blank_;
            AddCheckMark(1, i, kFaultMarkColour);
        }
        for (int k = 1; k < i; ++k) {
            if (TrimBytes(table.Cell(k, 1).view()) != name) continue;
            ++duplicate_;
            AddCheckMark(1, k, kDuplicateMarkColour);
            AddCheckMark(1, i, kDuplicateMarkColour);
            break;
        }
    }
}

void DataCheck::CheckCodes(const PlantTable& table, int n) {
    const int last = table.LastColumn();
    for (int i = 1; i <= n; ++i) {
        bool any = false;
        for (int c = 2; c <= last; ++c) any = any || !TrimBytes(table.Cell(i, c).view()).empty();
        // Without layer columns every plant is stored with "+" in the moss layer.
        if (!any && last >= 2) {
            ++invalid_;
            AddCheckMark(2, i, kFaultMarkColour);  // the first layer cell: a visible one
        }
        for (int c = 2; c <= last; ++c) {
            const std::string_view code = TrimBytes(table.Cell(i, c).view()).substr(0, 2);
            if (code.empty() || Allowed(code.back())) continue;
            ++invalid_;
            AddCheckMark(c, i, kFaultMarkColour);
        }
    }
}

QString DataCheck::Message() const {
    QString text;
    auto part = [&](const char* label, int count) {
        if (count > 0) text += QString::fromUtf8(label) + QString::number(count) + u' ';
    };
    part("植物名空白が ", blank_);
    part("植物名重複が ", duplicate_);
    part("不正優占度が ", invalid_);
    return text + QStringLiteral(" 件あります、無視しますか？");
}

}  // namespace kep
