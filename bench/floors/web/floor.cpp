// The browser floor: a WebGL 2 context and an OpenAL device, one triangle drawn in the
// first animation frame, and the page told the moment (window.dragrace.firstFrameMs, as
// the game's page does). Built with the game's link flags by scripts/first-frame.sh and
// loaded beside the game in headless Chromium; its size is the download's floor.
#include <AL/alc.h>
#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace {

GLuint compile(GLenum kind, const char* source) {
    const GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

void frame() {
    glClearColor(0.1f, 0.1f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    EM_ASM(window.dragrace.firstFrameMs = performance.now());
    emscripten_cancel_main_loop();
}

} // namespace

int main() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = emscripten_webgl_create_context("#canvas", &attributes);
    if (gl <= 0) return 1;
    emscripten_webgl_make_context_current(gl);
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device) alcMakeContextCurrent(alcCreateContext(device, nullptr));

    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER,
                                    "#version 300 es\n"
                                    "const vec2 p[3] = vec2[3](vec2(-.5,-.5), vec2(.5,-.5), vec2(0,.5));\n"
                                    "void main() { gl_Position = vec4(p[gl_VertexID], 0, 1); }\n"));
    glAttachShader(program,
                   compile(GL_FRAGMENT_SHADER, "#version 300 es\nprecision mediump float;\n"
                                               "out vec4 c; void main() { c = vec4(1, .5, 0, 1); }\n"));
    glLinkProgram(program);
    glUseProgram(program);
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
