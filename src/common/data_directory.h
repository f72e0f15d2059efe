#pragma once

#include <QString>
#include <QStringList>

// Where a run keeps its data files, and the default data a new data
// directory starts with. The program finds both itself, so it can be
// started from any folder, from the menu or from a script.
namespace common {

// The environment variable that names the data directory.
inline const QString DATA_DIRECTORY_VARIABLE = QStringLiteral("ZIRKAVO_DATA_DIR");

// The file that makes a folder a data directory: the airfield database.
inline const QString DATA_DIRECTORY_MARK = QStringLiteral("flughafn.dat");

// What the choice of the data directory looks at.
struct DataDirectoryInputs {
    QString option;            // "--data-dir" as typed; empty when not given
    QString environment;       // ZIRKAVO_DATA_DIR; empty when not set
    QString workingDirectory;  // absolute
    QString xdgDataHome;       // XDG_DATA_HOME; empty when not set
    QString home;              // the user's home directory
};

// The inputs of this process: its environment and working directory.
DataDirectoryInputs dataDirectoryInputs(const QString& option);

// The user's home directory: HOME, else, when HOME is unset or empty, the
// home the user database gives for this process's user; empty when neither
// names one.
QString homeDirectory();

// The data directory, absolute and clean: the option, else the variable,
// else the working directory when it holds "flughafn.dat" (in any letter
// case), else "zirkavo" in XDG_DATA_HOME when that is an absolute path,
// else ~/.local/share/zirkavo; empty when that is all and there is no
// home. A relative option or variable counts from the working directory.
QString chooseDataDirectory(const DataDirectoryInputs& inputs);

// Where the program looks for the default data it ships.
struct DefaultDataPlaces {
    QString fromProgram;    // relative to the program's folder, as installed
    QString buildDataLink;  // the link to the source tree's data a build puts beside its program
};

// The folder of the default data for a program in `programDirectory`: the
// installed one beside it (any install prefix), else, for the program of a
// build, the source tree's through the link beside it; empty when neither
// holds "flughafn.dat".
QString findDefaultData(const QString& programDirectory, const DefaultDataPlaces& places);

// The folder of this program's default data, as findDefaultData() finds
// it for the running program; empty when there is none.
QString defaultDataDirectory();

// What preparing the data directory did.
struct DataDirectorySetup {
    bool ok = true;        // false when the directory cannot be there at all
    bool created = false;  // the directory did not exist before
    QStringList copied;    // the default files put into it
    QString message;       // German, names the directory; empty when nothing happened
};

// Why there is no data directory when chooseDataDirectory() found none.
QString unknownDataDirectoryMessage();

// Makes `directory` ready for a run; an empty `directory` is refused with
// unknownDataDirectoryMessage(). A directory without "flughafn.dat"
// is created when missing and given every default file it lacks; a file
// already there (its name in any letter case) is never replaced. A
// directory with "flughafn.dat" is left alone. ok is false only when the
// directory cannot be created or is something else than a folder.
DataDirectorySetup prepareDataDirectory(const QString& directory, const QString& defaultData);

// A file named on the command line: as typed when it exists from the
// working directory (or is absolute), else the one of that name in the data
// directory (a bare name matched in any letter case), else as typed, so
// that the message names what the user wrote.
QString findNamedFile(const QString& typed, const QString& workingDirectory,
                      const QString& dataDirectory);

}  // namespace common
