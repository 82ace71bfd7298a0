/*
 * Builds, once, a table that describes each site-panel control: its field number, object name,
 * caption and field tooltips, typing limit, input-method mode and drop-down and completion flags.
 * It also offers lookups into that table by field number and by object name, and the fixed choice
 * lists. MakeViews writes rows 2 to 15 out literally and generates rows 16 to 29 from parallel
 * arrays. It then appends the selector, remark and datum rows. The table lives in a function-local
 * static, so the pointers that SiteFieldViewOf returns stay valid for the life of the program.
 */
#include "editor/site_fields.h"

#include "store/releve.h"

namespace kep {
namespace {

// Short aliases keep the rows on one line. A kLeave row sets no input-method mode when the control
// takes focus.
constexpr auto kOff = InputMode::Off;
constexpr auto kHira = InputMode::Hiragana;
constexpr std::nullopt_t kLeave = std::nullopt;

std::vector<SiteFieldView> MakeViews() {
    std::vector<SiteFieldView> v = {
        {2, "Edit2", "固有の識別記号", "文字・数字、８バイト", 8, kOff, false, false},
        {3, "Edit3", "地名・8バイト", "任意文字、８バイト", 8, kHira, false, false},
        {4, "Edit4", "年月日を８桁整数で", "例：20010514", 9, kOff, false, false},
        {5, "Edit5", "KASHMIR 3Dより転記可", "Wddmmsss", 8, kOff, false, false},
        {6, "Edit6", "KASHMIR 3Dより転記可", "dddmmsss", 8, kOff, false, false},
        {7, "Edit7", "自動計算する", "JIS３次区画", 8, kOff, false, false},
        {8, "Edit8", "KASHMIR 3Dより転記可", "ｍ単位", 4, kOff, false, false},
        {9, "Edit9", "", "例：N35W", 4, kOff, false, false},
        {10, "Edit10", "", "例：26　（度）", 4, kOff, false, false},
        {11, "Edit11", "", "任意の４バイト", 4, kLeave, true, true},
        {12, "Edit12", "", "任意の４バイト", 4, kLeave, true, false},
        {13, "Edit13", "", "任意の４バイト", 4, kLeave, true, true},
        {14, "Edit14", "", "任意の４バイト", 4, kLeave, true, true},
        {15, "Edit15", "", "㎡単位", 4, kOff, false, false},
    };
    // heightHints and heightTips are indexed by layer position minus one, for the height fields 16
    // to 22.
    const char* const heightHints[] = {"４桁以内", "４桁以内",   "４桁以内", "無くとも可",
                                       "４桁以内", "無くとも可", "４桁以内"};
    const char* const heightTips[] = {"ｍで小数１位まで", "ｍで小数１位まで", "ｍで小数１位まで",
                                      "ｍで小数１位まで", "ｍで小数１位まで", "ｍで小数２位まで",
                                      "ｍで小数２位まで"};
    // The first seven names go to the height fields and the last seven to the cover fields.
    static const char* const names[] = {"Edit16", "Edit17", "Edit18", "Edit19", "Edit20",
                                        "Edit21", "Edit22", "Edit23", "Edit24", "Edit25",
                                        "Edit26", "Edit27", "Edit28", "Edit29"};
    // Heights: index i becomes field 16+i; for example, i=0 gives field 16 named "Edit16".
    for (int i = 0; i < 7; ++i)
        v.push_back({16 + i, names[i], heightHints[i], heightTips[i], 4, kOff, false, false});
    // Covers: index i becomes field 23+i with names[7+i]; for example, i=2 gives field 25 named
    // "Edit25".
    for (int i = 0; i < 7; ++i)
        v.push_back({23 + i, names[7 + i], "４桁以内", "整数", 4, kOff, false, false});
    v.push_back({kNS, "Edit30", "", "記述した種数", 4, kOff, false, false});
    v.push_back({kST, "EditLayer", "階層数", ",2,3, ５または７", 4, kOff, true, true});
    v.push_back(
        {kDM, "EditDomType", "優占度の桁数", "被度・群度は２，被度のみは", 4, kOff, true, true});
    v.push_back({kEX, "EditInv", "10バイトまで", "全角５文字まで", 10, kLeave, false, false});
    // A maxChars of 0 sets no character limit here; the remark's 80-byte limit comes from
    // SitePanel::ByteLimit.
    v.push_back(
        {kRM, "EditRem", "全角４０字まで", "全角４０字まで、任意のメモ", 0, kHira, false, false});
    v.push_back(
        {kDatumField, "EditDatum", "緯度・経度の座標系", "任意の４バイト", 4, kOff, true, true});
    return v;
}

// QString::split keeps empty parts, so a trailing comma adds an empty last choice, as in the lists
// for fields 11 and 13.
QStringList Split(const char* items) {
    return QString::fromUtf8(items).split(QLatin1Char(','));
}

}  // namespace

// The static is built on the first call, and C++ makes that initialization thread-safe; later
// calls return the same vector.
const std::vector<SiteFieldView>& SiteFieldViews() {
    static const std::vector<SiteFieldView> views = MakeViews();
    return views;
}

// Linear scan of the table; a field number with no row gives nullptr.
const SiteFieldView* SiteFieldViewOf(int field) {
    for (const SiteFieldView& v : SiteFieldViews()) {
        if (v.field == field) return &v;
    }
    return nullptr;
}

// An exact, case-sensitive match against the object name; an unknown name gives -1.
int FieldOfObjectName(const QString& objectName) {
    for (const SiteFieldView& v : SiteFieldViews()) {
        if (objectName == QLatin1String(v.objectName)) return v.field;
    }
    return -1;
}

// SitePanel copies the lists for fields 11 to 14 as its editable starting lists; the other lists
// are used as they stand.
QStringList BuiltInChoices(int field) {
    switch (field) {
        case 11:
            return Split("山頂,尾根,斜上,斜中,斜下,中腹,斜面,沢筋,谷底,低地,平地,複合,－,");
        case 12:
            return Split("斜面,急斜,緩斜,平坦,凸地,凹地,凸凹,台地,扇状,麓屑,崖錐,岩海,－");
        case 13:
            return Split(
                "安山,花崗,石粗,蛇紋,砂岩,頁岩,泥岩,石灰,火屑,火灰,斑糲,ホフ,硬粘,凝灰,玄武,"
                "ロム,固堆,砕屑,集塊,礫岩,ﾋﾝ岩,砂泥,砂礫,硬泥,熔岩,石閃,流紋,石斑,火角,崩積,"
                "礫堆,礫層,砕物,輝凝,未固,礫,泥,－,");
        case 14:
            return Split("ポド,褐森,赤色,黄色,黒色,暗赤,グラ,泥炭,未熟,砂土,－");
        case kST:
            return Split("7,5,3,2,1");
        case kDM:
            return Split("2,1");
        case kDatumField:
            return Split("WGS84,Tokyo");
        // Fields without a drop-down get an empty list.
        default:
            return {};
    }
}

}  // namespace kep
