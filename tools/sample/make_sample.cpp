// kep-sample FOLDER [COUNT]: a sample database of generated relevés (sample.kpx/.kep) and the
// settings file that opens it (sample.ini), for trying the program out.
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

#include "app/ini_file.h"
#include "app/settings.h"
#include "app/settings_file.h"
#include "releve_generator.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kep-sample FOLDER [COUNT]\n");
        return 2;
    }
    // The folder is made absolute, so the directory written into the settings file is a full path.
    const QString folder = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    // atoll gives 0 for a count that is not a number, and the range check rejects it; with no
    // count, 200 relevés are made.
    const long long count = argc > 2 ? std::atoll(argv[2]) : 200;
    // mkpath also succeeds when the folder already exists.
    if (count < 1 || count > 100000 || !QDir().mkpath(folder)) {
        std::fprintf(stderr, "kep-sample: bad folder or count\n");
        return 2;
    }
    const std::string db = (folder + QStringLiteral("/sample.kpx")).toStdString();
    const kep::GenerateResult result = kep::GenerateDatabase(db, count);
    if (!result.ok) {
        std::fprintf(stderr, "kep-sample: %s\n", result.error.c_str());
        return 1;
    }
    kep::Settings s;
    s.directory = kep::ToSjis(folder.toStdString());
    s.dataFile = kep::SJIS::Ascii("sample.kpx");
    s.width = 1040;
    s.height = 680;
    // Items kFirstItem through 34 are all switched on, each under its default name.
    for (int f = kep::kFirstItem; f <= 34; ++f) {
        s.itemInUse[f] = true;
        s.itemNames[f] = kep::ToSjis(kep::DefaultItemName(f));
    }
    kep::IniFile ini;
    kep::WriteSettings(s, ini);
    const std::string settings = (folder + QStringLiteral("/sample.ini")).toStdString();
    // The settings are written only after the database is complete; if this write fails,
    // sample.kpx is left in place.
    if (!kep::WriteFileAtomically(settings, ini.Serialize())) {
        std::fprintf(stderr, "kep-sample: cannot write %s\n", settings.c_str());
        return 1;
    }
    std::printf("%lld relevés in %s, settings in %s\n", result.records, db.c_str(),
                settings.c_str());
    return 0;
}
