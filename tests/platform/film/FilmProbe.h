// Reads a film back with Debian's ffprobe and ffmpeg (package ffmpeg), a
// reader independent of our writer, for the tests of films.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Process.h"
#include "platform/TempFolder.h"

namespace film_test {

// The tool's standard output; empty when it did not run or failed.
inline std::optional<std::string> RunTool(const std::string& program, const std::vector<std::string>& arguments)
{
    TempFolder folder;
    platform::LaunchOptions options;
    options.m_StandardOutputPath = folder.File("out.txt");
    const platform::ProcessId process = platform::LaunchProcess(program, arguments, options);
    const std::optional<int> code = platform::WaitForProcess(process);
    if (!code || *code != 0)
        return std::nullopt;
    return TempFolder::Read(options.m_StandardOutputPath);
}

// "key=value" lines of the video stream: width, height, r_frame_rate,
// nb_read_frames (the frames ffprobe decoded), codec_name.
inline std::map<std::string, std::string> ProbeFilm(const std::string& film)
{
    const std::string text = RunTool("/usr/bin/ffprobe",
        { "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
            "stream=width,height,r_frame_rate,nb_read_frames,codec_name", "-of", "default=noprint_wrappers=1",
            film })
                                 .value_or("");
    std::map<std::string, std::string> facts;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        const size_t equals = line.find('=');
        if (equals != std::string::npos)
            facts[line.substr(0, equals)] = line.substr(equals + 1);
        start = end + 1;
    }
    return facts;
}

// Frame index of the film decoded by ffmpeg as rows of red, green, blue
// bytes, top row first; "" on failure.
inline std::string DecodeFilmFrame(const std::string& film, int index)
{
    TempFolder folder;
    const std::string raw = folder.File("frame.rgb");
    const std::string select = "select=eq(n\\," + std::to_string(index) + ")";
    if (!RunTool("/usr/bin/ffmpeg",
            { "-v", "error", "-nostdin", "-i", film, "-vf", select, "-frames:v", "1", "-f", "rawvideo", "-pix_fmt",
                "rgb24", raw }))
        return "";
    return TempFolder::Read(raw);
}

inline bool HaveFilmTools()
{
    return std::filesystem::exists("/usr/bin/ffprobe") && std::filesystem::exists("/usr/bin/ffmpeg");
}

} // namespace film_test
