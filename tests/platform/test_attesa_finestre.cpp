#include "platform/AttesaFinestre.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Waits one after the other share the windows' clock: however short each, the events come about
// every tenth of a second, never at every wait; a wait begun from the events is refused, and one
// begun after them is not; a stop ends the wait only once its grace has passed.
TEST(AttesaFinestre, OneClockForEveryWaitTheGuardAndTheStopsGrace)
{
    using std::chrono::milliseconds;
    int chiamate = 0, rifiutate = 0;
    bool ferma = false;
    const std::function<bool()> eventi = [&] {
        ++chiamate;
        try {
            const bv::AttesaFinestre dentro(nullptr, milliseconds(0));
            ADD_FAILURE() << "a wait began from the events";
        } catch (const std::logic_error&) {
            ++rifiutate;
        }
        return ferma;
    };
    QElapsedTimer tempo;
    tempo.start();
    while (tempo.elapsed() < 1000) {
        bv::AttesaFinestre attesa(&eventi, milliseconds(300));
        EXPECT_LE(attesa.finoAlTurno(), bv::AttesaFinestre::kFetta);
        attesa.turno();
        QThread::msleep(5);
    }
    EXPECT_GE(chiamate, 7);
    EXPECT_LE(chiamate, 11);
    EXPECT_EQ(rifiutate, chiamate);
    EXPECT_NO_THROW(bv::AttesaFinestre(&eventi, milliseconds(0)));

    ferma = true;
    bv::AttesaFinestre attesa(&eventi, milliseconds(300));
    tempo.restart();
    while (!attesa.scaduta() && tempo.elapsed() < 2000) {
        QThread::msleep(size_t(attesa.finoAlTurno().count()));
        attesa.turno();
    }
    EXPECT_GE(tempo.elapsed(), 300);
    EXPECT_LT(tempo.elapsed(), 600);
}

// What the events throw goes to the waiting caller, and the next wait begins as any other.
TEST(AttesaFinestre, WhatTheEventsThrowReachesTheCaller)
{
    const std::function<bool()> eventi = []() -> bool { throw std::runtime_error("gestore"); };
    QThread::msleep(110);  // the events' turn is due
    bv::AttesaFinestre attesa(&eventi, std::chrono::milliseconds(0));
    EXPECT_THROW(attesa.turno(), std::runtime_error);
    EXPECT_NO_THROW(bv::AttesaFinestre::richiediLibera());
}

}  // namespace
