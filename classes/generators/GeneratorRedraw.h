#pragma once

#include <utility>

// Drawing again until a pick is new, with a bound. With a fair random source a
// generator's re-draw ends after a few tries (its tables hold far more rows than it
// keeps apart), but a source stuck on one value would repeat the same pick forever.
// After `limit` rejected picks the caller's fallback (the first row still free) is
// taken instead; a fair source reaches that bound with a chance far below any that
// matters, so the results keep their odds.
class GeneratorRedraw final
{
public:
    static constexpr int limit = 1000;

    // draw() gives a pick; taken(pick) tells whether it must be drawn again;
    // fallback() gives a pick that is surely free.
    template <typename Draw, typename Taken, typename Fallback>
    static auto pick(Draw &&draw, Taken &&taken, Fallback &&fallback) -> decltype(draw())
    {
        auto value = draw();
        for (int rejected = 1; taken(value); ++rejected) {
            if (rejected > limit)
                return fallback();
            value = draw();
        }
        return value;
    }

    // The first of first..last for which taken() is false; first when every one is taken.
    template <typename Taken>
    static int firstFree(int first, int last, Taken &&taken)
    {
        for (int i = first; i <= last; ++i) {
            if (!taken(i))
                return i;
        }
        return first;
    }
};
