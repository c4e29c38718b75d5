// The run kept between sessions: saved at a wave's end and on leaving the shop, resumed by
// CONTINUE GAME on the main menu, removed when the run ends.
#include "combat/Cannon.h"
#include "combat/MissileLauncher.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "player/Item.h"
#include "player/Player.h"

#include "QV.h"
#include "QV_Paths.h"
#include "QV_Sample.h"
#include "QV_Timer.h"
#include "QV_Util.h"

#include <cstdio>
#include <string>

namespace {
// The save's guns: the base's cannons, then its missile launcher.
Cannon* savedGunOf(Player* base, int gun) {
    if (gun < RunSave::CANNONS) {
        return base->getCannon(gun);
    }
    return base->getMissileLauncher();
}
} // namespace

void Game::prepareRun(int difficultyLevel) {
    // The menu's music gives way when a game starts.
    samples[Sound::MENU_MUSIC]->stop();
    runDifficulty = difficultyLevel;
    runWavesWon = 0;
    runShots = 0;
    runHits = 0;
    runPlayFrames = 0;
    runRound = 1;
    victory = {};
    currentStage = 0;
    currentWave = 0;
    runComplete = false;
    coins = 0;
    score = 0;
    menuScreen.reset();
    // The difficulty chosen on the options page holds for the whole game.
    const Difficulty::Levers& levers = runLevers();
    player->setEase(levers.gunTurnScale, levers.decaySlowing);
    player->reset();
    raiders.forEachCraft([&levers](auto* craft) {
        craft->setToughness(levers.raiderHullPercent, levers.raiderReloadPercent);
        craft->reset();
    });
}

const Difficulty::Levers& Game::runLevers() const {
    return Difficulty::leversOf(Difficulty::levelOf(runDifficulty));
}

void Game::loadSavedRun() {
    if (savesKept) {
        runSave.load(QV::runSaveFile(), &Player::isPurchaseCount);
    }
}

bool Game::hasSavedRun() {
    return savesKept && runSave.get().has_value();
}

RunSave::Record Game::currentRun(std::uint32_t randomSeed) {
    RunSave::Record now;
    now.campaignFull = campaignFull;
    now.difficulty = runDifficulty;
    now.stage = currentStage;
    now.wave = currentWave;
    now.maxStage = maxStage;
    now.runComplete = runComplete;
    now.score = score;
    now.coins = coins;
    now.hull = player->getHealth();
    now.maxHull = player->getMaxHealth();
    now.shield = player->getShieldState();
    for (int c = 0; c < RunSave::CANNONS; ++c) {
        now.cannons[c] = player->getCurrentWeapon(c);
    }
    for (int slot = 0; slot < RunSave::INVENTORY_SLOTS; ++slot) {
        now.inventory[slot] = player->getInventoryP()[slot];
    }
    for (int item = 0; item < Catalogue::ITEMS; ++item) {
        now.itemClicks[item] = player->getItemsP()[item]->getClicks();
    }
    for (int gun = 0; gun < RunSave::GUNS; ++gun) {
        Cannon* cannon = savedGunOf(player, gun);
        now.reloadCounts[gun] = cannon->getReloadCount();
        now.loaded[gun] = cannon->isReady();
    }
    now.seed = randomSeed;
    now.wavesWon = runWavesWon;
    now.shots = runShots;
    now.hits = runHits;
    now.playFrames = runPlayFrames;
    now.round = runRound;
    return now;
}

void Game::restoreRun(const RunSave::Record& saved) {
    // The run plays at its own level, whatever the options page says now, and in its campaign.
    setCampaignFull(saved.campaignFull);
    prepareRun(saved.difficulty);
    currentStage = saved.stage;
    currentWave = saved.wave;
    maxStage = saved.maxStage;
    runComplete = saved.runComplete;
    score = saved.score;
    coins = saved.coins;
    // The items bought again, one purchase at a time as the shop sold them, so that every
    // effect is the one the shop gave; then the figures the waves wore down.
    for (int item = 0; item < Catalogue::ITEMS; ++item) {
        Item* record = player->getItemsP()[item];
        while (record->getClicks() < saved.itemClicks[item] && player->applyItem(item).counted) {
        }
    }
    for (int c = 0; c < RunSave::CANNONS; ++c) {
        player->changeWeapon(saved.cannons[c], c);
    }
    for (int weapon : saved.inventory) {
        if (weapon != Catalogue::NO_WEAPON) {
            player->addToInventory(weapon);
        }
    }
    player->setMaxHealth(saved.maxHull);
    player->setHealth(saved.hull);
    player->setShieldState(saved.shield);
    for (int gun = 0; gun < RunSave::GUNS; ++gun) {
        savedGunOf(player, gun)->setReloadCount(saved.reloadCounts[gun]);
        savedGunOf(player, gun)->setReady(saved.loaded[gun]);
    }
    runWavesWon = saved.wavesWon;
    runShots = saved.shots;
    runHits = saved.hits;
    runPlayFrames = saved.playFrames;
    runRound = saved.round;
    QV_Util::seedRandom(saved.seed);
    updateStagePointers();
    resetScroll();
}

void Game::saveRun() {
    if (!savesKept) {
        return;
    }
    // The numbers start over here from a seed of their own, which the save keeps: the run
    // continued draws what the run played on draws.
    std::string error;
    const std::string folder = QV::scoresPath();
    if (!folder.empty() && !QV_Paths::makeFolder(folder)) {
        error = folder + ": the folder cannot be made";
    } else if (runSave.write(currentRun(QV_Util::reseedRandom()), error)) {
        return;
    }
    // The run goes on, and CONTINUE GAME still resumes it in this session.
    menuScreen.showMessage("RUN NOT SAVED: " + error);
    std::fprintf(stderr, "Saved run: not saved: %s\n", error.c_str());
}

void Game::removeSavedRun() {
    if (savesKept) {
        runSave.remove();
    }
}

GameState Game::continueRun() {
    restoreRun(*runSave.get());
    const GameState next = currentWave == 0 ? GameState::STATE_START_STAGE : GameState::STATE_START_WAVE;
    if (next == GameState::STATE_START_STAGE) {
        preloadStageMapSheet();
    }
    timer->start();
    return next;
}

void Game::countWaveWon() {
    ++runWavesWon;
    runShots += player->totalBulletsFired();
    runHits += player->getBulletsHit();
}
