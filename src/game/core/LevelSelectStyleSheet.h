// CLevelSelectStyleSheet: the look of the level-select screen, the general
// object "LevelSelectButtonPositions". Its "Progress Path" is the shape the
// 101 level positions are laid along at equal distances, edited with the
// shape editor.
#pragma once

#include "graphics/shapes/Shape2D.h"
#include "objects/reflection/ReflectionMacros.h"

class CLevelSelectStyleSheet : public CObject {
    DECLARE_CLASS_INFO(CLevelSelectStyleSheet)

public:
    // The path starts as the default: a line from (50, 50) to (150, 150).
    CLevelSelectStyleSheet();

    // The path a new style sheet starts with, built once and kept until exit.
    static const Marolvent::CShape2D& GetDefaultProgressPath();

    Marolvent::CShape2D m_ProgressPath;
};
