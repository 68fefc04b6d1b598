// The route search on generated boards (terraces one level apart joined by ladders, so that a
// corner-to-corner route climbs up and down along the way), against a plain A* with a binary
// heap over the same graph, extracted once into an adjacency list with the same step costs
// and estimate. Sizes: 17 x 17 (about a level's 300 tiles), 20, 40 and 80 tiles a side.
// Repeated searches on an unchanged board reuse ray results (cast for every option when the
// board loads); FindPathAfterTilesMoved measures searches that must cast some or all of them
// again.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "GameTypes.h"
#include "app/Boot.h"
#include "app/tools/BoardFile.h"
#include "board/Pathfinder.h"
#include "board/Waypoint.h"
#include "board/WaypointGlobals.h"
#include "platform/Content.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "platform/physics/Physics.h"

namespace {

using namespace sl;

// Bands of 4 rows along z alternate between height 0 and 1; each band edge has ladders at a
// few columns that move from one side to the other, so the route snakes.
std::string generate(int n) {
    const auto height = [](int z) { return (z / 4) % 2; };
    const auto id = [](int x, int z) { return "t" + std::to_string(x) + "_" + std::to_string(z); };
    std::string tiles;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            std::string options = "{\"type\": \"Generic\"}";
            const bool edgeAbove = z + 1 < n && height(z + 1) != height(z);
            const bool edgeBelow = z > 0 && height(z - 1) != height(z);
            const int band = z / 4;
            const bool ladderColumn = (band % 2 == 0) ? x % 7 == n % 7 : x % 7 == 3;
            std::string ladder;
            const auto end = [&](int oz) {
                const bool up = height(oz) > height(z);
                return std::string("{\"type\": \"") + (up ? "LadderBottom" : "LadderTop") +
                       "\", \"link\": \"" + id(x, oz) + "\"}";
            };
            if (edgeAbove && ladderColumn) ladder = end(z + 1);
            const int bandBelow = (z - 1) / 4;
            const bool ladderColumnBelow = (bandBelow % 2 == 0) ? x % 7 == n % 7 : x % 7 == 3;
            if (edgeBelow && ladderColumnBelow) ladder = end(z - 1);
            if (!ladder.empty()) options = ladder + ", " + options;
            if (!tiles.empty()) tiles += ", ";
            tiles += "{\"id\": \"" + id(x, z) + "\", \"position\": [" + std::to_string(x) + ", " +
                     std::to_string(height(z)) + ", " + std::to_string(z) + "], \"options\": [" +
                     options + "]}";
        }
    return "{\"format\": \"board-1\", \"tiles\": [" + tiles + "]}";
}

struct Board {
    std::unique_ptr<Registry> registry;
    std::unique_ptr<World> world;
    BoardFile file;
    Waypoint* start = nullptr;
    Waypoint* target = nullptr;
    int n = 0;

    explicit Board(int size) : n(size) {
        registry = std::make_unique<Registry>();
        registerAllTypes(*registry);
        WorldPaths paths;
        paths.content = defaultContentDir();
        world = std::make_unique<World>(*registry, paths);
        world->log().setEcho(false);
        ReadError project;
        std::string error;
        if (!world->content().loadProject(project)) error = project.message();
        if (!error.empty() || !file.parse(generate(size), "generated", *registry, error) ||
            !file.build(*world, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        const std::string last = std::to_string(size - 1);
        start = file.option("t0_0");
        target = file.option("t" + last + "_" + last);
    }
};

// The same graph as plain data: one node per option, edges with the search's step costs.
struct Graph {
    struct Edge {
        int to;
        int cost;
    };
    std::vector<std::vector<Edge>> edges;
    std::vector<int> estimate;  // to the target
    int start = 0, target = 0;

    Graph(Board& b) {
        std::unordered_map<const Waypoint*, int> index;
        std::vector<Waypoint*> nodes;
        const auto node = [&](Waypoint* w) {
            auto [it, added] = index.emplace(w, static_cast<int>(nodes.size()));
            if (added) nodes.push_back(w);
            return it->second;
        };
        Pathfinder& pf = b.file.pathfinder();
        node(b.start);
        for (size_t i = 0; i < nodes.size(); ++i) {
            Waypoint* c = nodes[i];
            std::vector<Edge> out;
            const auto collect = [&] {
                for (const auto& n : pf.Neighbours)
                    if (n->globals->walkable)
                        out.push_back({node(n.get()), pf.GetDistance(c, n.get())});
            };
            pf.GetGenericNeighbours(c, 1);
            collect();
            pf.GetLinkedNeighbours(c, 1);
            collect();
            pf.GetBoostUpNeighbours(c, 1);
            collect();
            pf.GetBoostDownNeighbours(c, 1);
            collect();
            if (edges.size() <= i) edges.resize(i + 1);
            edges[i] = std::move(out);
        }
        edges.resize(nodes.size());
        start = 0;
        target = index.count(b.target) ? index.at(b.target) : -1;
        for (Waypoint* w : nodes)
            estimate.push_back(pf.GetDistance(w, b.target));
    }

    // Textbook A*: binary heap on f, stale entries skipped, a closed node never reopened.
    int search(std::vector<int>& g, std::vector<int>& parent, std::vector<char>& closed) const {
        const size_t count = edges.size();
        g.assign(count, 0);
        parent.assign(count, -1);
        closed.assign(count, 0);
        std::vector<char> seen(count, 0);
        using Entry = std::pair<int, int>;  // f, node
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
        open.push({estimate[static_cast<size_t>(start)], start});
        seen[static_cast<size_t>(start)] = 1;
        while (!open.empty()) {
            const int c = open.top().second;
            open.pop();
            if (closed[static_cast<size_t>(c)]) continue;
            closed[static_cast<size_t>(c)] = 1;
            if (c == target) {
                int length = 1;
                for (int t = c; t != start; t = parent[static_cast<size_t>(t)])
                    ++length;
                return length;
            }
            for (const Edge& e : edges[static_cast<size_t>(c)]) {
                const size_t n = static_cast<size_t>(e.to);
                if (closed[n]) continue;
                const int cost = g[static_cast<size_t>(c)] + e.cost;
                if (seen[n] && cost >= g[n]) continue;
                seen[n] = 1;
                g[n] = cost;
                parent[n] = c;
                open.push({cost + estimate[n], e.to});
            }
        }
        return 0;
    }
};

double plainMicroseconds(const Graph& graph, int& length) {
    std::vector<int> g, parent;
    std::vector<char> closed;
    const int runs = 200;
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) {
        length = graph.search(g, parent, closed);
        benchmark::DoNotOptimize(length);
    }
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - begin;
    return spent.count() / runs;
}

void FindPathCornerToCorner(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)));
    Pathfinder& pf = board.file.pathfinder();
    size_t length = 0;
    for (auto _ : state) {
        auto path = pf.FindPath(board.start, board.target, 1);
        length = path.size();
        benchmark::DoNotOptimize(path);
    }
    Graph graph(board);
    int plainLength = 0;
    const double plainUs = plainMicroseconds(graph, plainLength);
    // The ratio compares averages taken the same way for both searches.
    const int runs = 20;
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i)
        benchmark::DoNotOptimize(pf.FindPath(board.start, board.target, 1));
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - begin;
    const double findUs = spent.count() / runs;
    state.counters["tiles"] = static_cast<double>(state.range(0) * state.range(0));
    state.counters["route"] = static_cast<double>(length);
    state.counters["closed"] = static_cast<double>(pf.ClosedSet.size());
    state.counters["plain_route"] = plainLength;
    state.counters["plain_us"] = plainUs;
    state.counters["ratio"] = plainUs > 0 ? findUs / plainUs : 0;
}
BENCHMARK(FindPathCornerToCorner)
    ->Arg(17)
    ->Arg(20)
    ->Arg(40)
    ->Arg(80)
    ->Unit(benchmark::kMicrosecond);

// The worst case for a level: the target cannot be reached, so every option is closed.
void FindPathNoRoute(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)));
    Pathfinder& pf = board.file.pathfinder();
    board.target->globals->walkable = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(pf.FindPath(board.start, board.target, 1));
    state.counters["closed"] = static_cast<double>(pf.ClosedSet.size());
}
BENCHMARK(FindPathNoRoute)->Arg(17)->Unit(benchmark::kMicrosecond);

// Searches after the board changed: tiles shift by a hair (the graph stays the same, the
// rays' results must be found again where a tile moved). Either one tile in the middle of the
// board or every tile; the physics world takes the moves in before the search is timed.
void FindPathAfterTilesMoved(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)));
    Pathfinder& pf = board.file.pathfinder();
    if (state.range(1) == 0) board.target->globals->walkable = false;
    const int mid = board.n / 2;
    std::vector<Transform*> moved;
    for (int z = 0; z < board.n; ++z)
        for (int x = 0; x < board.n; ++x)
            if (state.range(2) == 1 || (x == mid && z == mid))
                moved.push_back(
                    &board.file.option("t" + std::to_string(x) + "_" + std::to_string(z))
                         ->transform());
    PhysicsWorld& physics = board.world->system<PhysicsWorld>();
    float shift = 0.0005f;
    for (auto _ : state) {
        state.PauseTiming();
        for (Transform* t : moved)
            t->translate(Vec3(shift, 0, 0));
        shift = -shift;
        physics.sync();
        state.ResumeTiming();
        benchmark::DoNotOptimize(pf.FindPath(board.start, board.target, 1));
    }
    state.counters["closed"] = static_cast<double>(pf.ClosedSet.size());
    state.counters["route"] = static_cast<double>(pf.Path.size());
}
// The first search on a board just loaded (the first tap of a level).
void FindPathFirstAfterLoad(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::unique_ptr<Board> board;
    for (auto _ : state) {
        state.PauseTiming();
        board.reset();
        board = std::make_unique<Board>(n);
        if (state.range(1) == 0) board->target->globals->walkable = false;
        state.ResumeTiming();
        benchmark::DoNotOptimize(board->file.pathfinder().FindPath(board->start, board->target, 1));
    }
}
BENCHMARK(FindPathFirstAfterLoad)
    ->ArgNames({"size", "reachable"})
    ->Args({17, 1})
    ->Args({17, 0})
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(FindPathAfterTilesMoved)
    ->ArgNames({"size", "reachable", "all"})
    ->Args({17, 1, 0})
    ->Args({17, 0, 0})
    ->Args({17, 1, 1})
    ->Args({17, 0, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
