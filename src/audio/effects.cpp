// The game's 23 effects and the order they load in.
#include "audio/sound.h"

int32_t snd_jump = -1;
int32_t snd_st[5] = {-1, -1, -1, -1, -1};
int32_t snd_coin = -1;
int32_t snd_level_up = -1;
int32_t snd_miss = -1;
int32_t snd_pause = -1;
int32_t snd_explode = -1;
int32_t snd_kin = -1;
int32_t snd_goal = -1;
int32_t snd_pi = -1;
int32_t snd_gon = -1;
int32_t snd_bonus = -1;
int32_t snd_jumper = -1;
int32_t snd_left = -1;
int32_t snd_kusai = -1;
int32_t snd_hurt = -1;
int32_t snd_yaa = -1;
int32_t snd_boko = -1;
int32_t snd_bye = -1;
int32_t snd_over = -1;

void load_effects()
{
    // Each file takes the lowest free slot, so a missing one moves the rest down by one.
    snd_jump = sound_load("wav\\jump.wav", 1);
    snd_st[0] = sound_load("wav\\st01.wav", 1);
    snd_st[1] = sound_load("wav\\st02.wav", 1);
    snd_st[2] = sound_load("wav\\st03.wav", 1);
    snd_st[4] = sound_load("wav\\st05.wav", 1);
    snd_coin = sound_load("wav\\coin.wav", 1);
    snd_level_up = sound_load("wav\\levelup.wav", 1);
    snd_miss = sound_load("wav\\miss.wav", 1);
    snd_pause = sound_load("wav\\pause.wav", 1);
    snd_explode = sound_load("wav\\explode.wav", 1);
    snd_kin = sound_load("wav\\kin.wav", 1);
    snd_goal = sound_load("wav\\goal.wav", 1);
    snd_pi = sound_load("wav\\pi.wav", 1);
    snd_gon = sound_load("wav\\gon.wav", 1);
    snd_bonus = sound_load("wav\\bonus.wav", 1);
    snd_jumper = sound_load("wav\\jumper.wav", 1);
    snd_left = sound_load("wav\\left.wav", 1);
    snd_kusai = sound_load("wav\\kusai.wav", 1);
    snd_hurt = sound_load("wav\\hurt.wav", 1);
    snd_yaa = sound_load("wav\\yaa.wav", 1);
    snd_boko = sound_load("wav\\boko.wav", 1);
    snd_bye = sound_load("wav\\bye.wav", 1);
    snd_over = sound_load("wav\\over.wav", 1);
}
