#include "game/highscore.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "game/state.h"

void inithighscoreingabe() {
    const char* const buchstaben = "ABCDEFGHIJKLMNOPQRSTUVWXYZ -_!?$";
    for (int i = 0; i < 32; ++i) hsname[i] = std::string(1, buchstaben[i]);
}

std::string& highscorename(int platz) {
    static std::string* const namen[HIGHSCORE_PLAETZE] = {&hn1, &hn2, &hn3, &hn4,
                                                         &hn5, &hn6, &hn7};
    return *namen[platz - 1];
}

int& highscorepunkte(int platz) {
    static int* const werte[HIGHSCORE_PLAETZE] = {&hp1, &hp2, &hp3, &hp4, &hp5, &hp6, &hp7};
    return *werte[platz - 1];
}

int highscorezahl(const std::string& zeile) {
    size_t i = 0;
    while (i < zeile.size() && std::isspace(static_cast<unsigned char>(zeile[i]))) ++i;
    bool negativ = false;
    if (i < zeile.size() && (zeile[i] == '+' || zeile[i] == '-')) negativ = zeile[i++] == '-';
    // Counted in long long and held at the int limits, so no line of any length overflows.
    long long wert = 0;
    const long long grenze = negativ ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; i < zeile.size() && std::isdigit(static_cast<unsigned char>(zeile[i])); ++i) {
        wert = wert * 10 + (zeile[i] - '0');
        if (wert > grenze) wert = grenze;
    }
    return static_cast<int>(negativ ? -wert : wert);
}

bool highscorepfad(std::string& ordner, std::string& datei) {
#ifdef ORBALUNE_GP2X
    ordner.clear();
    datei = "highscore.dat";
    return true;
#else
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') return false;
    ordner = std::string(home) + "/.orbalune";
    datei = ordner + "/highscore.dat";
    return true;
#endif
}

void dateioeffnen() {
    std::string ordner, datei;
    std::ifstream ein;
    // Only a plain file is read: a folder would give a blank table, a pipe would hold the
    // start-up for ever and a device like /dev/zero would never end.
    struct stat st;
    if (highscorepfad(ordner, datei) && stat(datei.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        ein.open(datei);
    if (!ein.is_open()) {
        const int eingebaut[HIGHSCORE_PLAETZE] = {700, 600, 500, 400, 300, 200, 100};
        for (int platz = 1; platz <= HIGHSCORE_PLAETZE; ++platz) {
            highscorename(platz) = "MORVANDEL";
            highscorepunkte(platz) = eingebaut[platz - 1];
        }
        return;
    }
    std::string zeile;
    // A line missing at the end of the file leaves its name as it was.
    for (int platz = 1; platz <= HIGHSCORE_PLAETZE; ++platz)
        if (std::getline(ein, zeile)) highscorename(platz) = zeile;
    for (int platz = 1; platz <= HIGHSCORE_PLAETZE; ++platz) {
        zeile.clear();
        if (!std::getline(ein, zeile)) zeile.clear();
        highscorepunkte(platz) = highscorezahl(zeile);
    }
}

namespace {

bool allesschreiben(int fd, const std::string& inhalt) {
    size_t geschrieben = 0;
    while (geschrieben < inhalt.size()) {
        const ssize_t n = write(fd, inhalt.data() + geschrieben, inhalt.size() - geschrieben);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        geschrieben += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

void dateispeichern() {
    std::string ordner, datei;
    if (!highscorepfad(ordner, datei)) return;
    if (!ordner.empty()) mkdir(ordner.c_str(), 0777);  // usually there already

    std::string inhalt;
    for (int platz = 1; platz <= HIGHSCORE_PLAETZE; ++platz) inhalt += highscorename(platz) + '\n';
    for (int platz = 1; platz <= HIGHSCORE_PLAETZE; ++platz)
        inhalt += ITS(highscorepunkte(platz)) + '\n';

    // The table goes to a new file beside the old one, which is replaced only once the
    // new one is safely on disk: a crash, a full disk or a failed write keeps the old
    // table whole. A save that fails is silent; the game goes on.
    const std::string neu = datei + ".tmp";
    const int fd = open(neu.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return;
    bool gut = allesschreiben(fd, inhalt) && fsync(fd) == 0;
    if (close(fd) != 0) gut = false;
    if (gut && std::rename(neu.c_str(), datei.c_str()) == 0) {
        // Make the rename itself durable too.
        const int dir = open(ordner.empty() ? "." : ordner.c_str(), O_RDONLY | O_DIRECTORY);
        if (dir >= 0) {
            fsync(dir);
            close(dir);
        }
        return;
    }
    unlink(neu.c_str());
}

void berechneneuerhighscore() {
    int k = 0;
    for (int platz = 1; platz <= HIGHSCORE_PLAETZE && k == 0; ++platz)
        if (highscorepunkte(platz) < punkte) k = platz;
    if (k == 0) return;
    // Places k..6 move down one, the old seventh drops out; ties stay above.
    for (int platz = HIGHSCORE_PLAETZE - 1; platz >= k; --platz) {
        highscorename(platz + 1) = highscorename(platz);
        highscorepunkte(platz + 1) = highscorepunkte(platz);
    }
    highscorename(k) = neuername;
    highscorepunkte(k) = punkte;
}

std::string ITS(int value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
