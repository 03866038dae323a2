#pragma once

#include "editor/session/SessionEditFixture.h"

namespace vido::test {

inline Annotation annotationAt(double start, double duration, Annotation::Kind kind = Annotation::Kind::arrow)
{
    Annotation a;
    a.kind = kind;
    a.start = start;
    a.duration = duration;
    a.points = {{0.2, 0.2}, {0.6, 0.4}};
    return a;
}

// A session with a 100-second take open and the given annotations stored.
struct AnnotationViews : SessionEdits {
    AnnotationViews()
    {
        session.setDuration(100);
        installChanged([](EditingProject& p) { p.outPoint = 100; });
    }

    void store(const QList<Annotation>& list)
    {
        installChanged([&](EditingProject& p) { p.annotations = list; });
    }
};

} // namespace vido::test
