#pragma once
// One window per data file. The game that holds a data file's lock listens
// on a local socket named after that file; a second start on the same file
// hands its request to the first (come forward, or open a puzzle file) and
// ends, instead of leaving the player to find the first window.

#include <QObject>
#include <QString>

#include <string>

class QLocalServer;

namespace Instance {

// The socket's name for a data file: in the player's runtime folder (only
// they can write there), one per data file however it was named.
QString SocketName(const std::string& dataFile);

// Hands request to the game listening on name: "" asks it to come
// forward, a path asks it to open that puzzle file too. True once that game
// has answered.
bool HandOver(const QString& name, const QString& request, int waitMs = 3000);

}  // namespace Instance

// The first game's side: listens while it lives.
class TInstanceListener : public QObject {
    Q_OBJECT
public:
    explicit TInstanceListener(QObject* parent = nullptr);
    // Takes name over from a game that ended without closing it: the caller
    // holds the data file's lock, so no live game listens there.
    bool Listen(const QString& name);

signals:
    // A later start asked for this game; puzzleFile is empty or a file to open.
    void Requested(const QString& puzzleFile);

private:
    QLocalServer* Server_;
};
