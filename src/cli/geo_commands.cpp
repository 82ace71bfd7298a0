// Commands over positions: grid code from latitude and longitude, position of a grid code,
// and the shift from the Tokyo datum to WGS84.
#include "cli/cli_io.h"
#include "geo/coordinate_text.h"
#include "geo/datum_shift.h"
#include "geo/grid_code.h"
#include "geo/mesh_rounding.h"
#include "text/fixed_width.h"

namespace kep::cli {
namespace {

// Arguments come as UTF-8; the position routines read the bytes a site field holds.
std::string FieldBytes(const std::string& argument) {
    return ToSjis(argument).bytes();
}

// By value: the result is usually a temporary that ends with the statement.
template <class T>
T Check(const GeoResult<T>& result) {
    if (!result) throw Failure{result.error()};
    return *result;
}

int Grid(const Args& args, Output& out) {
    if (args.positional().size() != 2) throw Failure{"使い方: grid LAT LON [--round 2nd|5bai]"};
    std::string latitude = FieldBytes(args.positional()[0]);
    std::string longitude = FieldBytes(args.positional()[1]);
    std::string code = Check(GridFromIkei(latitude, longitude));
    auto round = args.Value("--round");
    if (round && *round == "2nd") {
        code = Check(RoundTo2ndMesh({latitude, longitude, code})).grid;
    } else if (round && *round == "5bai") {
        code = Check(RoundTo5baiMesh({latitude, longitude, code})).grid;
    } else if (round) {
        throw Failure{"--round は 2nd か 5bai です: " + *round};
    }
    out.Line(code);
    return 0;
}

int LatLongOfCode(const Args& args, Output& out) {
    if (args.positional().size() != 1) throw Failure{"使い方: latlong CODE"};
    GridPoint point = Check(GridToLatLong(FieldBytes(args.positional()[0])));
    out.Line(point.latitude + " " + point.longitude);
    return 0;
}

// The datum command with the selector at "Tokyo". A latitude already in WGS84 is printed as
// it stands, with its grid code, so a list of mixed positions converts in one pass.
int Tokyo2Wgs(const Args& args, Output& out) {
    if (args.positional().size() != 2) throw Failure{"使い方: tokyo2wgs LAT LON"};
    std::string latitude = FieldBytes(args.positional()[0]);
    std::string longitude = FieldBytes(args.positional()[1]);
    DatumShift shift = Check(ShiftTokyoToWgs84(latitude, longitude, kDatumTokyo));
    PositionTexts position = shift.position;
    if (shift.kind == DatumShiftKind::AlreadyWgs84) {
        position = {std::string(TrimBytes(latitude)), std::string(TrimBytes(longitude)),
                    Check(GridFromIkei(latitude, longitude))};
    }
    out.Line(position.latitude + " " + position.longitude + " " + position.grid);
    return 0;
}

}  // namespace

std::vector<Command> GeoCommands() {
    return {
        {"grid", "grid LAT LON [--round 2nd|5bai]", {"--round"}, Grid},
        {"latlong", "latlong CODE", {}, LatLongOfCode},
        {"tokyo2wgs", "tokyo2wgs LAT LON", {}, Tokyo2Wgs},
    };
}

}  // namespace kep::cli
