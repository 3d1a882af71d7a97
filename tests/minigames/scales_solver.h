#pragma once
// Finds the fewest moves that balance a scales board: a breadth-first search over the stacks, each
// move checked by the board's own rules.
#include <map>
#include <queue>
#include <utility>
#include <vector>

#include "game/minigames/scales/scales_board.h"

namespace scales_solver {

using TMove = std::pair<int, int>; // from peg, to peg

inline std::vector<std::vector<int>> Key(const zel::TScalesBoard& board) {
    std::vector<std::vector<int>> key;
    for (const auto& peg : board.Pegs()) {
        key.emplace_back();
        for (const auto& p : peg.mStack)
            key.back().push_back(p.mType);
    }
    return key;
}

// The moves, in order; false when no sequence of moves balances the board (or it starts balanced).
inline bool Solve(const zel::TScalesBoard& start, std::vector<TMove>& moves) {
    std::map<std::vector<std::vector<int>>, std::pair<std::vector<std::vector<int>>, TMove>> from;
    std::queue<zel::TScalesBoard> open;
    const auto startKey = Key(start);
    from[startKey] = {startKey, {-1, -1}};
    open.push(start);
    while (!open.empty()) {
        const zel::TScalesBoard board = open.front();
        open.pop();
        const auto key = Key(board);
        if (board.Balance() == 0 && key != startKey) {
            moves.clear();
            for (auto k = key; k != startKey; k = from[k].first)
                moves.insert(moves.begin(), from[k].second);
            return true;
        }
        for (int a = 0; a < zel::kScalesPegs; ++a)
            for (int b = 0; b < zel::kScalesPegs; ++b) {
                if (!board.MoveAllowed(a, b))
                    continue;
                zel::TScalesBoard next = board;
                next.Move(a, b);
                const auto nextKey = Key(next);
                if (from.count(nextKey))
                    continue;
                from[nextKey] = {key, {a, b}};
                open.push(next);
            }
    }
    return false;
}

} // namespace scales_solver
