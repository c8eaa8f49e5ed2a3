// Building a look of the map off the window's thread: the counts first, then the crossings and the
// layout only where the map can be drawn.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapbuild.h"

#include "mapitems.h"
#include "maptexts.h"

#include <QThread>
#include <QTimer>

namespace velmiry {

bool drawable(const SearchSummary &counts)
{
    return counts.positions + counts.crossings <= kLargestDrawn;
}

MapBuilt buildMap(const MapRequest &request, const std::atomic_bool &stop)
{
    const Puzzle &puzzle = request.puzzle;
    MapBuilt built;
    built.byKinds = request.byKinds;
    built.counts = request.counts ? *request.counts : summarizeStateSpace(puzzle, request.byKinds, &stop);
    if (stop || built.counts.stopped)
        return built;
    if (!drawable(built.counts)) {
        built.layout.tooLarge = true;
        return built;
    }
    built.space = request.space ? request.space
                                : std::make_shared<const StateSpace>(exploreStateSpace(puzzle, request.byKinds));
    if (stop)
        return built;
    const StateSpace &space = *built.space;
    built.shown = shownOnMap(puzzle, space, request.record, request.everything);
    built.layout = layoutMap(space, built.shown.positions, built.shown.crossings, crossingLabels(puzzle, space),
        positionSize(puzzle, space), QFontMetricsF(crossingFont()));
    return built;
}

MapBuilder::MapBuilder(QObject *parent, std::function<void(MapBuilt)> done)
    : QObject(parent), m_done(std::move(done))
{ }

MapBuilder::~MapBuilder()
{
    cancel();
}

void MapBuilder::request(MapRequest request)
{
    // What runs stops at its next look at `stop`, and its result is dropped; it need not be waited for.
    if (m_running)
        m_running->stop = true;
    m_running.reset();
    m_pending = std::move(request);
    if (!m_startQueued) {
        m_startQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_startQueued = false;
            startPending();
        });
    }
}

void MapBuilder::cancel()
{
    m_pending.reset();
    m_running.reset();
    for (auto &[thread, job] : m_threads) {
        job->stop = true;
        thread->wait();
        delete thread;
    }
    m_threads.clear();
}

void MapBuilder::startPending()
{
    if (!m_pending)
        return;
    auto job = std::make_shared<Job>();
    job->request = std::move(*m_pending);
    m_pending.reset();
    m_running = job;
    QThread *thread = QThread::create([job] { job->built = buildMap(job->request, job->stop); });
    m_threads.emplace_back(thread, job);
    connect(thread, &QThread::finished, this, [this, thread, job] {
        // Finished says the work is done; the thread itself ends a moment later.
        const auto found = std::find_if(
            m_threads.begin(), m_threads.end(), [thread](const auto &running) { return running.first == thread; });
        if (found == m_threads.end())
            return; // already waited for and deleted by `cancel`
        m_threads.erase(found);
        thread->wait();
        delete thread;
        if (job != m_running || job->stop)
            return;
        m_running.reset();
        m_done(std::move(job->built));
    });
    thread->start();
}

} // namespace velmiry
