// Keeps the game library non-empty while subsystems are being added.
namespace game_library {
int linked = 1;
}
