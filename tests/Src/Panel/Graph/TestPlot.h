#pragma once

#include "tests/Src/Panel/Graph/PlotFakes.h"

#include "Src/Panel/Graph/PlotModel.h"

#include <string>
#include <vector>

// A plot without a window that counts its repaint requests and logs the positions
// its items ask it for ("x:<frame>", "y:<level>").
class CTestPlot : public Plot::CPlotModel {
public:
    int Frame2Coord(int frame) const override {
        if (log)
            log->push_back("x:" + std::to_string(frame));
        return CPlotModel::Frame2Coord(frame);
    }
    int Level2Coord(unsigned strip, float level) const override {
        if (log)
            log->push_back("y:" + std::to_string(level));
        return CPlotModel::Level2Coord(strip, level);
    }

    int repaints = 0;
    std::vector<std::string>* log = nullptr;

protected:
    void RequestRepaint() override { ++repaints; }
};
