// The map's search and layout for one look of it, made on a thread of their own so that the window
// never waits for them.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "maplayout.h"
#include "mapshown.h"
#include "statespace.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QThread;

namespace velmiry {

// Everything one look of the map is built from; what was searched before is handed in again.
struct MapRequest
{
    Puzzle puzzle; // views of the puzzle window's data, which outlives every build (see MapBuilder)
    bool byKinds = false;
    bool everything = false; // the teacher's or a solved puzzle's whole map
    PlayRecord record;
    std::optional<SearchSummary> counts;
    std::shared_ptr<const StateSpace> space; // null until searched with its crossings
};

// One look of the map, built.
struct MapBuilt
{
    bool byKinds = false;
    SearchSummary counts;
    std::shared_ptr<const StateSpace> space; // null for a map too large to draw
    ShownMap shown;
    MapLayout layout;
};

// Whether a map of these counts is drawn: beyond `kLargestDrawn` positions and crossings it is not,
// and its crossings are then never searched.
bool drawable(const SearchSummary &counts);

// Counts the positions, searches their crossings where the map will be drawn, and lays out what it
// shows; gives up early, with nothing laid out, once `stop` is set.
MapBuilt buildMap(const MapRequest &request, const std::atomic_bool &stop);

// Builds the newest look asked for on a thread of its own and hands it to `done` on the window's
// thread; a look asked for again before it is ready is stopped and its result dropped.
class MapBuilder : public QObject
{
public:
    MapBuilder(QObject *parent, std::function<void(MapBuilt)> done);
    ~MapBuilder() override;

    // Builds this look, from the event loop's next turn: a look replaced at once costs nothing.
    void request(MapRequest request);
    // Stops building and waits until the thread has let go of the puzzle; nothing is handed on.
    void cancel();
    // Whether a look is asked for and not yet handed on.
    bool busy() const { return m_pending.has_value() || m_running != nullptr; }

private:
    struct Job
    {
        MapRequest request;
        MapBuilt built;
        std::atomic_bool stop = false;
    };
    // Starts the look asked for last on a thread of its own.
    void startPending();

    std::function<void(MapBuilt)> m_done;
    std::optional<MapRequest> m_pending;
    bool m_startQueued = false;
    std::shared_ptr<Job> m_running;
    std::vector<std::pair<QThread *, std::shared_ptr<Job>>> m_threads; // the running one and any stopped
};

} // namespace velmiry
